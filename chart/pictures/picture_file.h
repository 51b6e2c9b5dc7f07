#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

// The file a picture is written into, for the picture writers. A failed
// write is not passed on to them: libpng, told of one, prints its own
// message and gives up without a reason. The first failure is kept instead,
// and finish() reports it.
class PictureFile : public QIODevice {
public:
    // Throws PictureError when the file cannot be opened for writing.
    explicit PictureFile(const QString& name);

    // Closes the file. Throws PictureError with the first failure's reason.
    void finish();

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(const QString& reason) const;

    QFile file_;
    QString failure_;
};
