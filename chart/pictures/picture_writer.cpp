#include "chart/pictures/picture_writer.h"

#include <QFile>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/pictures/picture_error.h"
#include "chart/pictures/picture_file.h"
#include "chart/pictures/qt_messages.h"

namespace {

// The raster formats that hold any size in full colour. Icons (ico, cur,
// icns) hold at most 256 × 256 pixels; the one-bit and grey formats (xbm,
// pbm, wbmp, pgm) lose the colours that tell the curves apart.
const QList<QByteArray> fullColourFormats{"png", "jpg", "jpeg", "bmp", "ppm", "tif", "tiff", "webp", "xpm"};

const std::string svgFormat = "svg", pdfFormat = "pdf";

// A picture's pixels per inch: a screen's, so that it looks as on the
// screen at its natural size.
constexpr int pixelsPerInch = 96;
constexpr double inchesPerMetre = 1 / 0.0254;

QString fileName(const PictureRequest& picture) { return QFile::decodeName(QByteArray::fromStdString(picture.file)); }

QSize sizeOf(const PictureRequest& picture) { return {picture.width, picture.height}; }

[[noreturn]] void fail(const PictureRequest& picture, const QString& reason)
{
    throw PictureError(fileName(picture).toStdString(), reason.toStdString());
}

void writeRaster(const Painting& painting, const PictureRequest& picture, const QtMessagesHeld& messages)
{
    QImage image = paintedImage(sizeOf(picture), picture.pixelRatio, painting);
    if (image.isNull())
        fail(picture, QStringLiteral("not enough memory for %1 × %2 pixels").arg(picture.width).arg(picture.height));
    // Printed at the size of an svg or pdf of the same chart.
    const int dotsPerMetre = qRound(pixelsPerInch * picture.pixelRatio * inchesPerMetre);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    PictureFile file(fileName(picture));
    QImageWriter writer(&file, QByteArray::fromStdString(picture.format));
    if (!writer.write(image)) {
        const QStringList said = messages.held();
        fail(picture, writer.error() == QImageWriter::UnknownError && !said.isEmpty() ? said.first()
                                                                                    : writer.errorString());
    }
    file.finish();
}

void writeSvg(const Painting& painting, const PictureRequest& picture)
{
    PictureFile file(fileName(picture));
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    if (!picture.title.empty())
        svg.setTitle(QString::fromStdString(picture.title));
    svg.setResolution(pixelsPerInch);
    svg.setSize(sizeOf(picture));
    svg.setViewBox(QRect(QPoint(0, 0), sizeOf(picture)));
    paintWithChartFont(svg, painting);
    file.finish();
}

void writePdf(const Painting& painting, const PictureRequest& picture)
{
    PictureFile file(fileName(picture));
    QPdfWriter pdf(&file);
    pdf.setCreator(QString::fromStdString(picture.creator));
    pdf.setTitle(QString::fromStdString(picture.title));
    pdf.setResolution(pixelsPerInch);
    const QSizeF inches = QSizeF(sizeOf(picture)) / pixelsPerInch;
    pdf.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch, {}, QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    paintWithChartFont(pdf, painting);
    file.finish();
}

} // namespace

std::vector<std::string> pictureFormats()
{
    std::vector<std::string> formats;
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const QByteArray& format : fullColourFormats)
        if (writable.contains(format))
            formats.push_back(format.toStdString());
    formats.push_back(svgFormat);
    formats.push_back(pdfFormat);
    return formats;
}

void writePicture(const Painting& painting, const PictureRequest& picture)
{
    // An image plugin's warnings may say why a write failed.
    const QtMessagesHeld messages;
    if (picture.format == svgFormat)
        writeSvg(painting, picture);
    else if (picture.format == pdfFormat)
        writePdf(painting, picture);
    else
        writeRaster(painting, picture, messages);
}
