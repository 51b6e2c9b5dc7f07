#pragma once

#include "chart/sweep_picture.h"

#include <QPainter>
#include <QSize>

// The settling time against the one swept value: a line through the settled
// cases, rings at the settling time of unsettled ones and crosses on the
// bottom edge for failed ones. The picture must have one axis and a sample
// for each of its values.
void paintSweepCurve(QPainter& painter, const SweepPicture& picture, QSize size);
