// Painting the chart after a calculation: 2000 response points plus the
// band and the settling marker, into an image of the window's chart size;
// and a picture of many responses into an image of the same size.

#include "calc/chart_sink.h"
#include "chart/response/chart_widget.h"
#include "chart/responses/responses_picture.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void fillChart(ChartSink& chart, int responsePoints)
{
    const double end = 10.0;
    for (int i = 0; i < responsePoints; ++i) {
        const double t = end * i / (responsePoints - 1);
        const double y = 1.0 - std::exp(-0.5 * t) * std::cos(2.0 * t);
        chart.addPoint(series::response, t, y);
    }
    chart.addPoint(series::upperBand, 0.0, 1.05);
    chart.addPoint(series::upperBand, end, 1.05);
    chart.addPoint(series::lowerBand, 0.0, 0.95);
    chart.addPoint(series::lowerBand, end, 0.95);
    chart.addPoint(series::marker, 6.3, 0.0);
    chart.addPoint(series::marker, 6.3, 1.05);
}

void ChartPaint(benchmark::State& state)
{
    ChartWidget chart;
    chart.resize(673, 425);
    fillChart(chart, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QImage image = chart.renderToImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ChartPaint)->Arg(2000);

// A picture of many responses: as many curves of 1 052 points, the default
// run's, each a damped response of its own, coloured along the map.
void ResponsesPaint(benchmark::State& state)
{
    ResponsesPicture picture{{}, "a1", {}, ','};
    const int curves = static_cast<int>(state.range(0)), points = 1052;
    for (int c = 0; c < curves; ++c) {
        DrawnResponse response{"", double(c), {}, {}};
        const double damping = 0.2 + c * (1.0 / curves);
        for (int i = 0; i < points; ++i) {
            const double t = 10.0 * i / (points - 1);
            response.euler.push_back({float(t), float(1.0 - std::exp(-damping * t) * std::cos(2.0 * t))});
        }
        picture.responses.push_back(std::move(response));
    }
    for (auto _ : state) {
        const QImage image = responsesImage(picture, QSize(673, 425));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ResponsesPaint)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    // Painting needs an application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
