#pragma once

#include "calc/chart_sink.h"
#include "chart/plot_mapping.h"
#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"
#include "chart/view_range.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>

class QContextMenuEvent;

// The step-response chart: four line series painted by hand, auto-scaled to
// the data, and what is asked for beside them: a curve to compare with and
// characteristic points. With the mouse, a left drag to the right zooms
// into the dragged rectangle, a left drag to the left returns to auto-scale
// and a right drag scrolls. Clearing a series returns to auto-scale too.
// Resting the pointer near a plotted point of the response shows its values
// in a tooltip; a left click there pins them to the chart, through zooming,
// until a click on the pinned tip or a new response.
class ChartWidget : public QWidget, public ChartSink {
    Q_OBJECT

public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void clearSeries(int index) override;
    void addPoint(int index, double x, double y) override;
    void setTitleLine(int line, const std::string& text) override;

    void setDecimalSeparator(char separator);
    QStringList titleLines() const;

    // Shown until replaced, whatever the series do meanwhile; none is the
    // chart as described.
    void setComparison(std::optional<ComparisonCurve> curve);
    void setCharacteristics(std::optional<CharacteristicPoints> points);
    const ChartContent& content() const { return content_; }

    void clearPinnedTips();

    // What the plot shows: the zoomed or scrolled view, else the data's extent.
    ViewRange viewRange() const;
    // How data coordinates map to the widget's pixels at its size and view.
    PlotMapping plotMapping() const;

    // The chart as on screen at the widget's size, without a rubber band in
    // progress. Works on a widget that was never shown.
    QImage renderToImage() const;

    QSize sizeHint() const override;

signals:
    // Points were pinned or unpinned.
    void pinnedTipsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct ZoomDrag {
        QPoint start;
        QPoint end;
    };
    struct HeldContextMenu {
        QPoint pos;
        QPoint globalPos;
        Qt::KeyboardModifiers modifiers;
    };
    struct ScrollDrag {
        QPoint start;
        QPoint last;
        bool scrolled = false;
        std::optional<HeldContextMenu> heldMenu;
    };

    ChartLayout currentLayout() const;
    void setManualView(const std::optional<ViewRange>& view);
    void showValuesAt(QPoint pos, QPoint globalPos);
    void pinOrUnpinAt(QPoint pos);
    void setPinned(std::vector<SeriesPoint> points);

    void finishZoomDrag(const ZoomDrag& drag);
    void scrollTo(QPoint pos);
    void finishScrollDrag();
    bool holdsBackContextMenu(const QContextMenuEvent& menu);

    ChartContent content_;
    // Set by zooming and scrolling; empty means auto-scale.
    std::optional<ViewRange> manualView_;

    std::optional<ZoomDrag> zoomDrag_;
    std::optional<ScrollDrag> scrollDrag_;
    // For platforms that ask for the context menu after the release.
    bool lastScrollDragScrolled_ = false;
};
