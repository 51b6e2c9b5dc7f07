// Whether two picture files hold the same pixels: exit 0 if so, 1 if not.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: same_picture FILE FILE\n", stderr);
        return 2;
    }
    const QGuiApplication application(argc, argv); // an svg picture needs fonts
    const QImage first(QString::fromLocal8Bit(argv[1])), second(QString::fromLocal8Bit(argv[2]));
    if (first.isNull() || second.isNull())
        return 1;
    return first.convertToFormat(QImage::Format_ARGB32) == second.convertToFormat(QImage::Format_ARGB32) ? 0 : 1;
}
