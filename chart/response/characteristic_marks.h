#pragma once

#include "calc/characteristic_points.h"
#include "chart/plot_mapping.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How a characteristic point is marked on the plot and in the legend.
enum class MarkShape { circle, triangle, square };

struct Mark {
    MarkShape shape;
    QColor colour;
};

// A point to mark: its short label beside the mark, its legend text with
// its value, and the figures the legend adds under it.
struct MarkedCharacteristic {
    Mark mark;
    MarkedPoint point;
    QString label;
    QString legend;
    QStringList notes;
};

// The points there are, in the legend's order: the 10 % and 90 %
// crossings (with the rise time), the peak (with the overshoot), the
// settling time (with why the title's differs).
std::vector<MarkedCharacteristic> markedCharacteristics(const CharacteristicPoints& points, char separator);

// The steady state's line and its legend text.
QPen steadyStatePen(const QPainter& painter);
QString steadyStateLegend(double value, char separator);

// The legend's heading: which curve the points lie on.
QString characteristicsHeading(const CharacteristicPoints& points);

// Why there is no point to mark, when there is none.
std::optional<QString> absenceLegend(const CharacteristicPoints& points);

// The box a mark centred on a point covers, in the chart's pixels.
QRectF markBox(QPointF centre);

// A mark centred on a point, a few pixels across at any pixel ratio.
void paintMark(QPainter& painter, const Mark& mark, QPointF centre);

// The steady state's line across the plot; the caller clips to the plot.
void paintSteadyState(QPainter& painter, const CharacteristicPoints& points, const PlotMapping& mapping,
                      const QRectF& plot);
