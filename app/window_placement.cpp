#include "app/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <functional>
#include <optional>

namespace {

QRect availableAround(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// The widget's geometry is inside the frame the platform window reports.
void placeInFrame(QWidget& window, const QRect& outer)
{
    const QMargins frame = window.windowHandle()->frameMargins();
    const QRect fitted = fittedWindowRect(outer, availableAround(outer.topLeft()));
    window.setGeometry(fitted.marginsRemoved(frame));
}

// A window manager frames the window when it maps it, so the frame is known
// at the first exposure and not before. The window is placed once more then;
// without a manager its frame is still empty and nothing moves.
class PlacementOnExposure : public QObject {
public:
    using Outer = std::function<QRect()>;

    PlacementOnExposure(QWidget& window, Outer outer)
        : QObject(&window)
        , window_(window)
        , outer_(std::move(outer))
    {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            placeInFrame(window_, outer_());
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    Outer outer_;
};

// The parts of the area that no obstacle covers, each as large as it can
// be: where the free space is not one rectangle, they overlap.
std::vector<QRect> freeRects(const QRect& area, const std::vector<QRect>& obstacles)
{
    std::vector<QRect> rects{area};
    for (const QRect& o : obstacles) {
        std::vector<QRect> parts;
        for (const QRect& r : rects) {
            if (!r.intersects(o)) {
                parts.push_back(r);
                continue;
            }
            if (o.left() > r.left())
                parts.emplace_back(r.topLeft(), QPoint(o.left() - 1, r.bottom()));
            if (o.right() < r.right())
                parts.emplace_back(QPoint(o.right() + 1, r.top()), r.bottomRight());
            if (o.top() > r.top())
                parts.emplace_back(r.topLeft(), QPoint(r.right(), o.top() - 1));
            if (o.bottom() < r.bottom())
                parts.emplace_back(QPoint(r.left(), o.bottom() + 1), r.bottomRight());
        }
        rects.clear();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            bool inAnother = false;
            for (std::size_t j = 0; j < parts.size() && !inAnother; ++j)
                inAnother = j != i && parts[j].contains(parts[i]) && (parts[j] != parts[i] || j < i);
            if (!inAnother)
                rects.push_back(parts[i]);
        }
    }
    return rects;
}

// The places beside the anchor, in the order they are preferred: right,
// below, left, above.
std::array<QRect, 4> placesBeside(const QSize& size, const QRect& anchor)
{
    return {QRect(QPoint(anchor.right() + 1, anchor.top()), size),
            QRect(QPoint(anchor.left(), anchor.bottom() + 1), size),
            QRect(QPoint(anchor.left() - size.width(), anchor.top()), size),
            QRect(QPoint(anchor.left(), anchor.top() - size.height()), size)};
}

bool holds(const QRect& free, const QSize& size)
{
    return size.width() <= free.width() && size.height() <= free.height();
}

// A window of `size` in one of the free rects, moved least from a place
// beside the anchor; none when no free rect holds it.
std::optional<QRect> nearestBeside(const QSize& size, const QRect& anchor, const std::vector<QRect>& free)
{
    std::optional<QRect> best;
    int leastMoved = 0;
    for (const QRect& place : placesBeside(size, anchor)) {
        for (const QRect& f : free) {
            if (!holds(f, size))
                continue;
            const QRect placed = fittedWindowRect(place, f);
            const int moved = (placed.topLeft() - place.topLeft()).manhattanLength();
            if (!best || moved < leastMoved) {
                best = placed;
                leastMoved = moved;
            }
        }
    }
    return best;
}

// Whole if a free rect holds it, else shrunk to the most of it that a free
// rect holds, no less than its least size.
std::optional<QRect> placedAround(const SideWindowSize& window, const QRect& anchor, const std::vector<QRect>& free)
{
    if (const std::optional<QRect> whole = nearestBeside(window.whole, anchor, free))
        return whole;
    const QSize least = window.least.boundedTo(window.whole);
    std::optional<QSize> shrunk;
    qint64 largest = 0;
    for (const QRect& f : free) {
        const QSize size = window.whole.boundedTo(f.size());
        const qint64 area = qint64(size.width()) * size.height();
        if (size.width() >= least.width() && size.height() >= least.height() && (!shrunk || area > largest)) {
            shrunk = size;
            largest = area;
        }
    }
    return shrunk ? nearestBeside(*shrunk, anchor, free) : std::nullopt;
}

std::vector<QRect> with(std::vector<QRect> rects, const QRect& more)
{
    rects.push_back(more);
    return rects;
}

QRect onScreen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

} // namespace

QRect fittedWindowRect(const QRect& outer, const QRect& available)
{
    QRect fitted = outer;
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

void placeWindow(QWidget& window, const QRect& outer)
{
    // The platform window, which reports the frame, exists from here on.
    window.winId();
    placeInFrame(window, outer);
    new PlacementOnExposure(window, [outer] { return outer; });
}

std::vector<QRect> sideWindowRects(const std::vector<SideWindowSize>& windows, const QRect& mainFrame,
                                   const QRect& chart, const QRect& available)
{
    std::vector<QRect> placed;
    for (const SideWindowSize& window : windows) {
        std::optional<QRect> rect = placedAround(window, mainFrame, freeRects(available, with(placed, mainFrame)));
        if (!rect)
            rect = placedAround(window, chart, freeRects(available, with(placed, chart)));
        // A screen too small for the chart and the least window beside it:
        // nothing can keep clear of the chart.
        placed.push_back(rect.value_or(fittedWindowRect(QRect(chart.topRight(), window.least), available)));
    }
    return placed;
}

void placeSideWindow(QWidget& window, const QWidget& mainWindow, const QWidget& chart)
{
    window.winId();
    const auto outer = [&window, &mainWindow, &chart] {
        const QMargins frame = window.windowHandle()->frameMargins();
        const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
        const SideWindowSize size{window.sizeHint() + framing, window.minimumSizeHint() + framing};
        const QRect main = mainWindow.frameGeometry();
        return sideWindowRects({size}, main, onScreen(chart), availableAround(main.center())).front();
    };
    placeInFrame(window, outer());
    new PlacementOnExposure(window, outer);
}
