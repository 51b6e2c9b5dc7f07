#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QWidget;

// A file to save the chart into, and the picture format to write.
struct ChartFile {
    QString path;
    std::string format; // as the picture writer names it
};

// The kinds of file the chart is saved as, in the dialog's order: png,
// jpg, bmp, svg, pdf; each a name filter such as "Рисунок PNG (*.png)".
QStringList chartFileFilters();

// The file for a chosen name: in its suffix's format when that is one of
// the kinds; else the name with the suffix of the filter chosen in the
// dialog added, in that format ("otvet_dt0.1" becomes "otvet_dt0.1.png").
ChartFile chartFileNamed(const QString& path, int filter);

// Asks where to save the chart, in Qt's own file dialog, starting in
// `folder` and remembering the chosen file's folder there. A name without a
// picture's suffix gets the chosen filter's before the dialog asks whether
// to replace a file, so that it asks about the file written. None when the
// dialog is cancelled.
std::optional<ChartFile> askChartFile(QWidget* parent, QString& folder);
