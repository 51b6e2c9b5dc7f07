#pragma once

#include <QRect>
#include <QSize>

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

// Where a window of `size` covers as little of `other` as it can on the
// available area: beside it on the right, below, on the left or above,
// lined up with its top or left edge, the first of these that clears it
// once fitted to the area; else the one that covers least of it.
QRect besideWindowRect(const QSize& size, const QRect& other, const QRect& available);

// Puts the window's outer frame beside `other`'s (besideWindowRect) on
// `other`'s screen, at the window's present size. Call it before the window
// is first shown; it is placed again with its frame, as placeWindow does.
void placeBeside(QWidget& window, const QWidget& other);
