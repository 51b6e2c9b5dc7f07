#pragma once

#include "calc/chart_sink.h"

// A chart nobody sees: the analysis reruns the calculation for its steps only.
class NoChart : public ChartSink {
public:
    void clearSeries(int) override {}
    void addPoint(int, double, double) override {}
    void setTitleLine(int, const std::string&) override {}
};
