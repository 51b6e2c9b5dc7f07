#pragma once

#include "calc/chart_sink.h"
#include "calc/label_sink.h"
#include "calc/point_series.h"
#include "calc/series_index.h"
#include "input/words.h"

#include <array>
#include <string>

// The chart's series and title as plain data: what the chart widget draws,
// what the command-line tool prints. A series index or title line that does
// not exist is ignored.
class RecordedChart : public ChartSink {
public:
    std::array<PointSeries, series::count> series;
    std::array<std::string, 2> title{words::chartTitle, ""};

    void clearSeries(int index) override
    {
        if (series::isIndex(index))
            series[index].clear();
    }

    void addPoint(int index, double x, double y) override
    {
        if (series::isIndex(index))
            series[index].add({x, y});
    }

    void setTitleLine(int line, const std::string& text) override
    {
        if (line >= 0 && line < int(title.size()))
            title[line] = text;
    }
};

// The settling-time label as plain data.
class RecordedLabel : public LabelSink {
public:
    std::string text = words::settlingTimeLabel;

    void setText(const std::string& shown) override { text = shown; }
};
