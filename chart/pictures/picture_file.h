#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <memory>

// The file a picture is written into, for the picture writers. The picture
// replaces what is there only once it is whole: it goes into a temporary
// file beside the target, renamed over it by finish(). Until then, and
// whenever the writing fails, the target stays as it was and the temporary
// file goes away with this object. What is not a plain file (a device, a
// pipe) cannot be replaced and is written into directly.
//
// A failed write is not passed on to the writers: libpng, told of one,
// prints its own message and gives up without a reason. The first failure
// is kept instead, and finish() reports it.
class PictureFile : public QIODevice {
public:
    // Throws PictureError when the file cannot be opened for writing.
    explicit PictureFile(const QString& name);

    // Puts the picture in place. Throws PictureError with the first
    // failure's reason, the target left as it was.
    void finish();

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(const QString& reason) const;

    std::unique_ptr<QFileDevice> file_;
    QString failure_;
};
