// The picture writer as a Qt program links it: a picture replaces the file
// that was there only once it is whole, and any failure leaves that file as
// it was, with nothing beside it.

#include "chart/pictures/picture_error.h"
#include "chart/pictures/picture_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>

namespace {

const QByteArray oldPicture = "the picture that was there";

const QFileDevice::Permissions oldPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
// What the one who runs the test may do, which Qt reports beside the file's own.
const QFileDevice::Permissions userPermissions =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// Large enough that every format writes far more than the file-size limit.
constexpr int side = 2000;

Painting lines()
{
    return [](QPainter& painter, const QFontMetricsF&) {
        painter.fillRect(QRect(0, 0, side, side), Qt::white);
        for (int i = 0; i < side; i += 7)
            painter.drawLine(QPointF(0, i), QPointF(side, side - i * 0.5));
        painter.drawText(QPointF(side / 2.0, side / 2.0), QStringLiteral("picture"));
    };
}

// Writes of more than `bytes` into any file fail with EFBIG while it lives,
// as a disk that fills up fails them: an injected failure that needs no
// privileges.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class PictureWriterTest : public QObject {
    Q_OBJECT

private:
    std::optional<QTemporaryDir> dir_;
    QString target_;

    // An old picture in a folder of its own.
    void placeOldPicture(const QString& format)
    {
        QVERIFY(dir_->isValid());
        target_ = dir_->filePath("old." + format);
        QFile old(target_);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldPicture);
        old.close();
        QVERIFY(old.setPermissions(oldPermissions));
    }

    PictureRequest request(const QString& format) const
    {
        return {target_.toStdString(), format.toStdString(), side, side, "tst_picture_writer"};
    }

    void expectOldPictureUntouched()
    {
        QCOMPARE(contentOf(target_), oldPicture);
        QCOMPARE(filesIn(*dir_), QStringList{QFileInfo(target_).fileName()});
    }

private slots:
    void init() { dir_.emplace(); }

    void failedWriteLeavesTheOldPictureAsItWas_data();
    void failedWriteLeavesTheOldPictureAsItWas();
    void failedPaintingLeavesTheOldPictureAsItWas_data() { failedWriteLeavesTheOldPictureAsItWas_data(); }
    void failedPaintingLeavesTheOldPictureAsItWas();
    void wholePictureReplacesTheOldOneWithItsPermissions_data() { failedWriteLeavesTheOldPictureAsItWas_data(); }
    void wholePictureReplacesTheOldOneWithItsPermissions();
};

void PictureWriterTest::failedWriteLeavesTheOldPictureAsItWas_data()
{
    QTest::addColumn<QString>("format");
    for (const char* format : {"png", "jpg", "bmp", "ppm", "svg", "pdf"})
        QTest::newRow(format) << format;
}

// The file grows past the limit part of the way through, as on a full disk.
void PictureWriterTest::failedWriteLeavesTheOldPictureAsItWas()
{
    QFETCH(QString, format);
    placeOldPicture(format);
    QString failure;
    {
        const FileSizeLimit limit(4096);
        try {
            writePicture(lines(), request(format));
        } catch (const PictureError& e) {
            failure = QString::fromStdString(e.what());
        }
    }
    QCOMPARE(failure, "cannot write " + target_ + ": File too large");
    expectOldPictureUntouched();
}

// Painting into a vector picture writes as it goes.
void PictureWriterTest::failedPaintingLeavesTheOldPictureAsItWas()
{
    QFETCH(QString, format);
    placeOldPicture(format);
    const Painting failing = [](QPainter& painter, const QFontMetricsF& metrics) {
        lines()(painter, metrics);
        throw std::runtime_error("painting failed");
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writePicture(failing, request(format)));
    expectOldPictureUntouched();
}

void PictureWriterTest::wholePictureReplacesTheOldOneWithItsPermissions()
{
    QFETCH(QString, format);
    placeOldPicture(format);
    writePicture(lines(), request(format));
    const QByteArray written = contentOf(target_);
    QVERIFY(written.size() > 4096);
    QVERIFY(written != oldPicture);
    QCOMPARE(QFile::permissions(target_) & ~userPermissions, oldPermissions);
    QCOMPARE(filesIn(*dir_), QStringList{QFileInfo(target_).fileName()});
}

QTEST_MAIN(PictureWriterTest)
#include "tst_picture_writer.moc"
