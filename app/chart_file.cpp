/*
 * Lists the picture kinds a chart can be saved as, turns a chosen name into a file and a format,
 * and runs Qt's save dialog, which applies that naming before it asks about replacing a file.
 * chartFileFilters and chartFileNamed both read the one savedKinds table, so a filter's position
 * in the dialog is an index into that table; askChartFile relies on this when it passes the
 * selected filter's position on.
 */
#include "app/chart_file.h"

#include "input/words.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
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

// A kind's suffixes without the empty second entry: "jpg" and "jpeg" for JPEG, only "png" for PNG.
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
    // The suffix is compared in lower case, so "Chart.PNG" keeps its path and is written as png.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const SavedKind& kind : savedKinds)
        if (suffixesOf(kind).contains(suffix))
            return {path, kind.suffixes[0]};
    // An unknown or missing suffix: "otvet" with filter 1 becomes "otvet.jpg", written as jpg.
    const char* format = savedKinds[filter].suffixes[0];
    return {path + u'.' + QString::fromLatin1(format), format};
}

namespace {

// Qt's dialog adds the filter's suffix only to a name without any, and asks
// before replacing the name as typed. A name it completes, it asks about
// itself, in Qt's words, and then takes as chosen.
class ChartFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // A selected filter that is not among the filters gives -1, which is taken as 0, the first
    // kind.
    int filterIndex() const { return std::max(0, int(nameFilters().indexOf(selectedNameFilter()))); }

    // The file to write, once accepted.
    const ChartFile& chosen() const { return chosen_; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // Several files or a folder are left to Qt's own accept, and chosen stays as it was.
        if (files.size() != 1 || QFileInfo(files.front()).isDir()) {
            QFileDialog::accept();
            return;
        }
        chosen_ = chartFileNamed(files.front(), filterIndex());
        // A name that already has a known suffix is unchanged, so Qt's own question about
        // replacing it is the one asked.
        if (chosen_.path == files.front()) {
            QFileDialog::accept();
            return;
        }
        const QFileInfo completed(chosen_.path);
        if (completed.exists() &&
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(completed.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::No)
            return;
        // QDialog::accept and not QFileDialog::accept: the completed name was asked about here,
        // and the file dialog would ask again about the name as typed.
        QDialog::accept();
    }

private:
    ChartFile chosen_;
};

} // namespace

std::optional<ChartFile> askChartFile(QWidget* parent, QString& folder)
{
    ChartFileDialog dialog(parent, QString::fromUtf8(words::saveChartTitle), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(chartFileFilters());
    // Acceptance that never went through the naming above leaves chosen with an empty path, which
    // counts as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().path.isEmpty())
        return std::nullopt;
    // Kept for the next call, so the dialog opens in the folder of the last chart saved.
    folder = QFileInfo(dialog.chosen().path).absolutePath();
    return dialog.chosen();
}
