#include "app/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>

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

int coveredArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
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

QRect besideWindowRect(const QSize& size, const QRect& other, const QRect& available)
{
    const QRect sides[] = {
        QRect(QPoint(other.right() + 1, other.top()), size),
        QRect(QPoint(other.left(), other.bottom() + 1), size),
        QRect(QPoint(other.left() - size.width(), other.top()), size),
        QRect(QPoint(other.left(), other.top() - size.height()), size),
    };
    QRect best;
    int leastCovered = 0;
    for (const QRect& side : sides) {
        const QRect fitted = fittedWindowRect(side, available);
        const int covered = coveredArea(fitted, other);
        if (best.isNull() || covered < leastCovered) {
            best = fitted;
            leastCovered = covered;
        }
    }
    return best;
}

void placeBeside(QWidget& window, const QWidget& other)
{
    window.winId();
    const auto outer = [&window, &other] {
        const QRect beside = other.frameGeometry();
        return besideWindowRect(window.frameGeometry().size(), beside, availableAround(beside.center()));
    };
    placeInFrame(window, outer());
    new PlacementOnExposure(window, outer);
}
