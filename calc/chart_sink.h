#pragma once

#include <string>

// What the calculation needs of the chart. Title line 0 is
// "Переходная характеристика:", line 1 the calculation's own. Texts are UTF-8.
class ChartSink {
public:
    virtual ~ChartSink() = default;
    virtual void clearSeries(int index) = 0;
    // Keeps the series in ascending x; a point with an x already present goes
    // after the points with that x. Which series it is says how it looks.
    virtual void addPoint(int index, double x, double y) = 0;
    virtual void setTitleLine(int line, const std::string& text) = 0;
};
