#pragma once

#include "chart/sweep/sweep_data.h"
#include "chart/sweep/sweep_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSize>

// Where the curve's plot goes: the swept values across, a little beyond
// the outer ones, and the settling times upwards.
SweepFrame layoutSweepCurve(const SweepPicture& picture, const QFontMetricsF& metrics, QSize size, qreal pixelRatio);

// The settling time against the one swept value: a line through the settled
// cases, rings at the settling time of unsettled ones and crosses on the
// bottom edge for failed ones. The picture must have one axis and a sample
// for each of its values.
void paintSweepCurve(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame);
