#pragma once

#include <QSize>
#include <QString>

#include "calc/recorded_chart.h"

// Draws the recorded chart as the window would show it and saves it as a
// PNG file. Needs a GUI application object; returns false when the file
// cannot be written.
bool writeChartPicture(const RecordedChart& chart, char separator, QSize size, const QString& file);
