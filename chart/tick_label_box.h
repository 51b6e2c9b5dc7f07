#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

// Where a tick's label lies, for painting it and for keeping it inside the
// picture.

// Which side of a vertical edge the ticks and labels stand on.
enum class TickSide { Left, Right };

// Below a bottom edge, centred under the tick at `tick` on that edge.
QRectF bottomTickLabelBox(const QFontMetricsF& metrics, QPointF tick, const QString& label);

// Beside a vertical edge, centred on the height of the tick at `tick` on
// that edge: left of it ending there, right of it starting there (each
// beyond the tick and a gap).
QRectF sideTickLabelBox(const QFontMetricsF& metrics, QPointF tick, TickSide side, const QString& label);

// What tick labels may take of a picture of `size`: all but a clearance at
// its edges.
QRectF tickLabelArea(QSize size);
