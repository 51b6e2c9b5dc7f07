#include "chart/pictures/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "chart/pictures/picture_error.h"

namespace {

// A device or a pipe is not replaced: renaming over /dev/full would put a
// file where the device was.
std::unique_ptr<QFileDevice> fileFor(const QString& name)
{
    const QFileInfo target(name);
    if (target.exists() && !target.isFile())
        return std::make_unique<QFile>(name);
    return std::make_unique<QSaveFile>(name);
}

} // namespace

PictureFile::PictureFile(const QString& name) : file_(fileFor(name))
{
    // Qt's own words for this would name the file a second time.
    if (const QFileInfo target(name); target.isFile() && !target.isWritable())
        fail(QString::fromLocal8Bit(std::strerror(EACCES)));
    // Unbuffered: QFile's buffer reports a disk that fills up without a reason.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file_->errorString());
    open(QIODevice::WriteOnly);
}

void PictureFile::finish()
{
    if (!failure_.isEmpty())
        fail(failure_);
    if (auto* replacement = qobject_cast<QSaveFile*>(file_.get())) {
        if (!replacement->commit())
            fail(replacement->errorString());
    } else {
        file_->close();
    }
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
        const qint64 written = file_->write(data + done, size - done);
        if (written <= 0)
            failure_ = file_->errorString();
        done += written;
    }
    return size;
}

void PictureFile::fail(const QString& reason) const
{
    throw PictureError(file_->fileName().toStdString(), reason.toStdString());
}
