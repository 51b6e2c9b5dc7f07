#pragma once

#include <QSize>

// The chart's size in the window, and so of its copies and pictures.
inline constexpr QSize chartSize{673, 425};
