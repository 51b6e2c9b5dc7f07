#pragma once

#include <QRect>

class QWidget;

// The window's outer rectangle moved onto the available area as little as
// needed, never resized; one larger than the area keeps its top-left
// corner on it.
QRect fittedWindowRect(const QRect& outer, const QRect& available);

// Puts the window's outer frame at `outer`, fitted to its screen's
// available area. Call it before the window is first shown: a window
// manager's frame is known only once the window is on the screen, and the
// window is placed again then, with the frame's size taken off its own.
void placeWindow(QWidget& window, const QRect& outer);
