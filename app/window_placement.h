#pragma once

#include <QRect>
#include <QSize>
#include <vector>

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

// A side window's outer size: all of it, and the least it can be shrunk to,
// its content then scrolling.
struct SideWindowSize {
    QSize whole;
    QSize least;
};

// Where side windows go on the available area, each in turn clear of the
// main window's frame and of those placed before it. Whole where it fits:
// beside the main window on the right, below, on the left or above, lined
// up with its top or left edge, the first of these that needs no move, else
// the one moved least. Where none holds it whole, shrunk into the free band
// that holds most of it, but no less than its least size. Where no band
// around the main window holds that, the same around the chart alone: the
// side window then covers the main window's grids, never its chart.
std::vector<QRect> sideWindowRects(const std::vector<SideWindowSize>& windows, const QRect& mainFrame,
                                   const QRect& chart, const QRect& available);

// Puts the side window's outer frame where sideWindowRects places it beside
// the main window, on the main window's screen as it stands now, at its
// size hint or shrunk down to its minimum size hint. Call it before each
// showing; it is placed again with its frame, as placeWindow does.
void placeSideWindow(QWidget& window, const QWidget& mainWindow, const QWidget& chart);
