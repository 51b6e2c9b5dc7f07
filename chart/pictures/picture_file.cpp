#include "chart/pictures/picture_file.h"

#include "chart/pictures/picture_error.h"

PictureFile::PictureFile(const QString& name) : file_(name)
{
    // Unbuffered: QFile's buffer reports a disk that fills up without a reason.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file_.errorString());
    open(QIODevice::WriteOnly);
}

void PictureFile::finish()
{
    if (!failure_.isEmpty())
        fail(failure_);
    file_.close();
}

qint64 PictureFile::readData(char*, qint64)
{
    return -1;
}

qint64 PictureFile::writeData(const char* data, qint64 size)
{
    // A disk that fills up first takes part of the data without a reason;
    // the next write gives it.
    for (qint64 done = 0; failure_.isEmpty() && done < size;) {
        const qint64 written = file_.write(data + done, size - done);
        if (written <= 0)
            failure_ = file_.errorString();
        done += written;
    }
    return size;
}

void PictureFile::fail(const QString& reason) const
{
    throw PictureError(QStringLiteral("cannot write %1: %2").arg(file_.fileName(), reason).toStdString());
}
