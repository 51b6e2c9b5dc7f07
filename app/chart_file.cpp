#include "app/chart_file.h"

#include "input/words.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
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
    const char* format = savedKinds[filter].suffixes[0];
    return {path + u'.' + QString::fromLatin1(format), format};
}

namespace {

// Qt's dialog adds the filter's suffix only to a name without any, and asks
// before replacing the name it has: the name is completed first.
class ChartFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    int filterIndex() const { return std::max(0, int(nameFilters().indexOf(selectedNameFilter()))); }

    void accept() override
    {
        const QStringList files = selectedFiles();
        const QPointer<QWidget> typing = focusWidget();
        if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
            const QString completed = chartFileNamed(files.front(), filterIndex()).path;
            // The dialog does not change the name in a line being typed in.
            if (completed != files.front()) {
                if (typing)
                    typing->clearFocus();
                selectFile(completed);
            }
        }
        QFileDialog::accept();
        // Told not to replace the file, the dialog stays for another name.
        if (isVisible() && typing)
            typing->setFocus();
    }
};

} // namespace

std::optional<ChartFile> askChartFile(QWidget* parent, QString& folder)
{
    ChartFileDialog dialog(parent, QString::fromUtf8(words::saveChartTitle), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(chartFileFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    folder = QFileInfo(path).absolutePath();
    return chartFileNamed(path, dialog.filterIndex());
}
