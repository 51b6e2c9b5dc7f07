#include "app/chart_file.h"

#include "input/words.h"

#include <QFileDialog>
#include <QFileInfo>
#include <array>

namespace {

struct SavedKind {
    const char* name;
    std::array<const char*, 2> suffixes; // the first names the format; the second may be empty
};

const SavedKind savedKinds[] = {
    {words::pngPictures, {"png", nullptr}},  {words::jpegPictures, {"jpg", "jpeg"}},
    {words::bmpPictures, {"bmp", nullptr}},  {words::svgPictures, {"svg", nullptr}},
    {words::pdfDocuments, {"pdf", nullptr}},
};

QStringList suffixesOf(const SavedKind& kind)
{
    QStringList suffixes;
    for (const char* suffix : kind.suffixes)
        if (suffix)
            suffixes << QString::fromLatin1(suffix);
    return suffixes;
}

} // namespace

QStringList chartFileFilters()
{
    QStringList filters;
    for (const SavedKind& kind : savedKinds) {
        QStringList patterns;
        for (const QString& suffix : suffixesOf(kind))
            patterns << "*." + suffix;
        filters << QString::fromUtf8(kind.name) + " (" + patterns.join(u' ') + ")";
    }
    return filters;
}

ChartFile chartFileNamed(const QString& path, int filter)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const SavedKind& kind : savedKinds)
        if (suffixesOf(kind).contains(suffix))
            return {path, kind.suffixes[0]};
    return {path, savedKinds[filter].suffixes[0]};
}

std::optional<ChartFile> askChartFile(QWidget* parent, QString& folder)
{
    QFileDialog dialog(parent, QString::fromUtf8(words::saveChartTitle), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = chartFileFilters();
    dialog.setNameFilters(filters);
    const auto suffixFor = [&filters](const QString& filter) {
        return QString::fromLatin1(savedKinds[std::max(0, int(filters.indexOf(filter)))].suffixes[0]);
    };
    dialog.setDefaultSuffix(suffixFor(filters.front()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    folder = QFileInfo(path).absolutePath();
    return chartFileNamed(path, std::max(0, int(filters.indexOf(dialog.selectedNameFilter()))));
}
