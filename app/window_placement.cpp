#include "app/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The widget's geometry is inside the frame the platform window reports.
void placeInFrame(QWidget& window, const QRect& outer)
{
    const QMargins frame = window.windowHandle()->frameMargins();
    const QScreen* screen = QGuiApplication::screenAt(outer.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect fitted = fittedWindowRect(outer, screen->availableGeometry());
    window.setGeometry(fitted.marginsRemoved(frame));
}

// A window manager frames the window when it maps it, so the frame is known
// at the first exposure and not before. The window is placed once more then;
// without a manager its frame is still empty and nothing moves.
class PlacementOnExposure : public QObject {
public:
    PlacementOnExposure(QWidget& window, const QRect& outer)
        : QObject(&window)
        , window_(window)
        , outer_(outer)
    {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            placeInFrame(window_, outer_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QRect outer_;
};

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
    new PlacementOnExposure(window, outer);
}
