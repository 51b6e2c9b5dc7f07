#include "cli/picture_writer.h"

#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "cli/picture_file.h"
#include "cli/program.h"
#include "cli/write_error.h"

namespace {

// The raster formats that hold any size in full colour. Icons (ico, cur,
// icns) hold at most 256 × 256 pixels; the one-bit and grey formats (xbm,
// pbm, wbmp, pgm) lose the colours that tell the curves apart.
const QList<QByteArray> fullColourFormats{"png", "jpg", "jpeg", "bmp", "ppm", "tif", "tiff", "webp", "xpm"};

const QByteArray svgFormat = "svg", pdfFormat = "pdf";

// A vector picture's pixels per inch: a screen's, so that it looks as the
// image does at its natural size.
constexpr int vectorResolution = 96;

// Keeps Qt's messages (an image plugin's warnings) from stderr while it is
// alive; the first one may say why a write failed.
class QtMessagesKept {
public:
    QtMessagesKept() : previous_(qInstallMessageHandler(keep)) {}
    ~QtMessagesKept()
    {
        qInstallMessageHandler(previous_);
        kept().clear();
    }
    QtMessagesKept(const QtMessagesKept&) = delete;
    QtMessagesKept& operator=(const QtMessagesKept&) = delete;

    static QStringList& kept()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { kept().append(message); }

    QtMessageHandler previous_;
};

[[noreturn]] void fail(const PictureRequest& picture, const QString& reason)
{
    throw WriteError(QStringLiteral("cannot write %1: %2").arg(picture.file, reason).toStdString());
}

void writeRaster(const Painting& painting, const PictureRequest& picture)
{
    const QImage image = paintedImage(picture.size, 1, painting);
    if (image.isNull())
        fail(picture, QStringLiteral("not enough memory for %1 × %2 pixels").arg(picture.size.width()).arg(picture.size.height()));
    PictureFile file(picture.file);
    QImageWriter writer(&file, picture.format);
    if (!writer.write(image)) {
        const QStringList& messages = QtMessagesKept::kept();
        fail(picture, writer.error() == QImageWriter::UnknownError && !messages.isEmpty() ? messages.first()
                                                                                        : writer.errorString());
    }
    file.finish();
}

void writeSvg(const Painting& painting, const PictureRequest& picture)
{
    PictureFile file(picture.file);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(vectorResolution);
    svg.setSize(picture.size);
    svg.setViewBox(QRect(QPoint(0, 0), picture.size));
    paintWithFormFont(svg, painting);
    file.finish();
}

void writePdf(const Painting& painting, const PictureRequest& picture)
{
    PictureFile file(picture.file);
    QPdfWriter pdf(&file);
    pdf.setCreator(programName);
    pdf.setResolution(vectorResolution);
    const QSizeF inches = QSizeF(picture.size) / vectorResolution;
    pdf.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch, {}, QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    paintWithFormFont(pdf, painting);
    file.finish();
}

} // namespace

QList<QByteArray> pictureFormats()
{
    QList<QByteArray> formats;
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const QByteArray& format : fullColourFormats)
        if (writable.contains(format))
            formats.append(format);
    return formats << svgFormat << pdfFormat;
}

void writePicture(const Painting& painting, const PictureRequest& picture)
{
    const QtMessagesKept messages;
    if (picture.format == svgFormat)
        writeSvg(painting, picture);
    else if (picture.format == pdfFormat)
        writePdf(painting, picture);
    else
        writeRaster(painting, picture);
}
