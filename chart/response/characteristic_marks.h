#pragma once

#include "calc/characteristic_points.h"
#include "chart/plot_mapping.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QString>
#include <vector>

// How a characteristic point is marked on the plot and in the legend.
enum class MarkShape { circle, triangle, square };

struct Mark {
    MarkShape shape;
    QColor colour;
};

// A point to mark, with its legend text and value.
struct MarkedCharacteristic {
    Mark mark;
    MarkedPoint point;
    QString legend;
};

// The points there are, in the legend's order: the 10 % and 90 %
// crossings, the peak, the settling time.
std::vector<MarkedCharacteristic> markedCharacteristics(const CharacteristicPoints& points, char separator);

// The steady state's line and its legend text.
QPen steadyStatePen(const QPainter& painter);
QString steadyStateLegend(double value, char separator);

// The legend's heading: which curve the points lie on.
QString characteristicsHeading(const CharacteristicPoints& points);

// A mark centred on a point, a few pixels across at any pixel ratio.
void paintMark(QPainter& painter, const Mark& mark, QPointF centre);

// The steady state's line across the plot, then each point's mark; the
// caller clips to the plot.
void paintCharacteristics(QPainter& painter, const CharacteristicPoints& points, char separator,
                          const PlotMapping& mapping, const QRectF& plot);
