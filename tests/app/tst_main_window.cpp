// The main window as a whole, with real keys and clicks: its layout, the
// calculate button, the chart's context menu and the clipboard copy, the
// separator and where the window opens.

#include "app_test_support.h"

#include "app/window_placement.h"
#include "chart/chart_spacing.h"
#include "chart/response/chart_widget.h"
#include "tests/chart/image_probes.h"

#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <cmath>

using namespace app_test;

namespace {

// Notes the override cursor whenever the label changes size, which it does
// only inside the calculation.
class CursorDuringLabelResize : public QObject {
public:
    // Empty until the label is first resized; afterwards it holds the cursor seen at the latest
    // resize, with an arrow standing for no override cursor.
    std::optional<Qt::CursorShape> shape;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            shape = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        // Returning false lets the label handle its resize as usual.
        return false;
    }
};

// Compares only red, green and blue, ignoring alpha, and stops at the first matching pixel.
bool hasPixelOfColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Both bounds are inclusive, as QRect's right and bottom are; a pixel counts as dark when its grey
// level is below 96.
int darkPixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 96;
    return count;
}

// The outer line of logical pixels on one side of a frame, corners left
// out: `at` across the side, from `begin` to `end` along it.
struct Edge {
    const char* name;
    bool horizontal;
    int at, begin, end;
};

// The two pixels trimmed at each end keep the corners out. For QRect(688, 32, 177, 120), the top
// edge lies at y = 32 and runs from x = 690 to 862, since right() is 864.
std::array<Edge, 4> edgesOf(const QRect& r)
{
    return {{{"top", true, r.top(), r.left() + 2, r.right() - 2},
             {"bottom", true, r.bottom(), r.left() + 2, r.right() - 2},
             {"left", false, r.left(), r.top() + 2, r.bottom() - 2},
             {"right", false, r.right(), r.top() + 2, r.bottom() - 2}}};
}

// How many lines of device pixels inside the edge's logical pixel line are
// a frame's grey (darker than the window and the cells) nearly all along.
int edgeLinesDrawn(const QImage& image, const Edge& edge)
{
    // The logical edge is turned into device pixels: begin is rounded up and end rounded down, so
    // only device pixels lying inside the edge are sampled.
    const double ratio = image.devicePixelRatio();
    const auto grey = [&](int along, int across) {
        return qGray(edge.horizontal ? image.pixel(along, across) : image.pixel(across, along)) < 216;
    };
    const int begin = static_cast<int>(std::ceil(edge.begin * ratio));
    const int end = static_cast<int>(std::floor(edge.end * ratio));
    int lines = 0;
    // Covers the device lines in the logical line, from floor(at * ratio) up to ceil((at + 1) *
    // ratio). For at = 32 this is rows 48 and 49 at ratio 1.5 and rows 64 and 65 at ratio 2.
    for (int across = static_cast<int>(std::floor(edge.at * ratio)); across < std::ceil((edge.at + 1) * ratio);
         ++across) {
        int drawn = 0;
        for (int along = begin; along <= end; ++along)
            drawn += grey(along, across);
        // A line counts when at least 90 percent of its sampled pixels are grey (level below 216),
        // so a few stray pixels do not break it.
        lines += drawn >= 0.9 * (end - begin + 1);
    }
    return lines;
}

// The colour in the middle of the grid's current cell, as drawn.
QRgb currentCellColour(ValueGrid& grid)
{
    const QImage image = grid.viewport()->grab().toImage();
    // visualRect is in logical pixels, so its centre is scaled by the grab's device pixel ratio
    // before sampling.
    const QPoint centre = grid.visualRect(grid.currentIndex()).center() * image.devicePixelRatio();
    return image.pixel(centre) & 0xFFFFFF;
}

} // namespace

class MainWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void controlsHaveTheirPlaceAndCaption_data();
    void controlsHaveTheirPlaceAndCaption();
    void gridsHaveTheirRowsAndFixedTexts();
    void gridsDrawTheirTexts();
    void formUsesThirteenPixelSansSerif();
    void focusStartsInCoefficientGridAndTabVisitsGridsAndButton();
    void gridWithoutFocusShowsPalerCurrentCell();
    void gridsDrawAllTheirBorders();
    void windowOpensAtStoredPlaceFittedToScreen();
    void nothingMovesWhenWindowIsResized();

    void buttonOnUntouchedGridsWritesDefaultsAndShowsResults();
    void thirdOrderLagShowsSettlingTime();
    void enterAndSpacePressFocusedButton_data();
    void enterAndSpacePressFocusedButton();
    void cursorIsBusyDuringCalculation();

    void rightClickOnChartOpensMenuAtPointer();
    void copyPutsChartPictureOnClipboard();
    void copyOfZoomedChartShowsItAsOnScreen();
    void lastTickLabelOfALongRunIsWhole();

    void typingUsesSystemSeparator();
    void localeChangeRereadsSeparator();
    void qtTextsFollowSystemLanguage();

private:
    // click takes positions in the form, so the chart-local point is mapped there first.
    void rightClickChartAt(QPoint chartPos) { click(*form, chart().mapTo(form.get(), chartPos), Qt::RightButton); }
};

void MainWindowTest::controlsHaveTheirPlaceAndCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("sizedToText");
    // For the rows with sizedToText, only the position is fixed; the size must equal sizeHint, so
    // the label fits its text whatever the font.
    QTest::newRow("settlingTimeLabel") << "settlingTimeLabel" << QRect(688, 320, 67, 16) << "Время п/п:" << true;
    QTest::newRow("chart") << "chart" << QRect(8, 8, 673, 425) << "" << false;
    QTest::newRow("coefficientsCaption") << "coefficientsCaption" << QRect(688, 8, 167, 20) << "Введите коэффициенты:" << true;
    QTest::newRow("coefficientGrid") << "coefficientGrid" << QRect(688, 32, 177, 120) << "" << false;
    QTest::newRow("parametersCaption") << "parametersCaption" << QRect(688, 160, 139, 20) << "Введите параметры:" << true;
    QTest::newRow("parameterGrid") << "parameterGrid" << QRect(688, 184, 177, 120) << "" << false;
    QTest::newRow("calculateButton") << "calculateButton" << QRect(688, 408, 161, 25) << "Выполнить расчет" << false;
}

void MainWindowTest::controlsHaveTheirPlaceAndCaption()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, sizedToText);

    // The control is looked up by its object name.
    QWidget& widget = control<QWidget>(*form, qPrintable(name));
    QVERIFY(widget.isVisible());
    if (sizedToText) {
        auto& text = static_cast<QLabel&>(widget);
        QCOMPARE(text.text(), caption);
        QCOMPARE(text.pos(), geometry.topLeft());
        QCOMPARE(text.size(), text.sizeHint());
    } else {
        QCOMPARE(widget.geometry(), geometry);
    }
    // Only the button's text is compared here; labels had theirs checked above.
    if (auto* pushButton = qobject_cast<QPushButton*>(&widget))
        QCOMPARE(pushButton->text(), caption);
    QCOMPARE(form->windowTitle(), "Переходная характеристика");
}

void MainWindowTest::gridsHaveTheirRowsAndFixedTexts()
{
    struct Expected {
        ValueGrid* grid;
        QStringList names;
        QList<int> columnWidths;
        bool verticalScrollBar;
    };
    const Expected grids[] = {
        {&coefficients(), {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3"}, {59, 90}, true},
        {&parameters(), {"Шаг", "Время"}, {61, 80}, false},
    };
    for (const Expected& e : grids) {
        ValueGrid& grid = *e.grid;
        QCOMPARE(grid.columnCount(), 2);
        QCOMPARE(grid.horizontalHeaderItem(0)->text(), "Имя");
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), "Значение");
        QCOMPARE(grid.horizontalHeader()->height(), 24);
        QCOMPARE(grid.rowCount() + 1, e.names.size() + 1);
        // cellText counts rows from 1 because row 0 is the header, while the model counts from 0,
        // hence row - 1.
        for (int row = 1; row <= e.names.size(); ++row) {
            QCOMPARE(grid.cellText(row, 0), e.names[row - 1]);
            QCOMPARE(grid.cellText(row, 1), "");
            QCOMPARE(grid.rowHeight(row - 1), 24);
            const Qt::ItemFlags nameFlags = grid.model()->index(row - 1, 0).flags();
            // Name cells can be neither edited nor selected; only the value column is editable.
            QVERIFY(!(nameFlags & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
            QVERIFY(grid.model()->index(row - 1, 1).flags() & Qt::ItemIsEditable);
        }
        QCOMPARE(grid.columnWidth(0), e.columnWidths[0]);
        QCOMPARE(grid.columnWidth(1), e.columnWidths[1]);
        // Eight rows of 24 pixels under a 24-pixel header need 216 pixels, more than the 120-pixel
        // grid, so only the coefficient grid scrolls; the parameters need 72.
        QCOMPARE(grid.verticalScrollBar()->isVisible(), e.verticalScrollBar);
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
        QVERIFY(grid.showGrid());
        // Both grids start on their first value row, in the value column.
        QCOMPARE(grid.currentRow() + 1, 1);
        QCOMPARE(grid.currentColumn(), 1);
    }
}

void MainWindowTest::gridsDrawTheirTexts()
{
    ValueGrid& grid = coefficients();
    grid.setCellText(2, 1, "88");
    const QImage image = grid.viewport()->grab().toImage();
    // Inside the grid lines.
    const auto cell = [&grid](int row, int column) {
        // The two-pixel inset keeps the grid lines out of the dark pixel count.
        return grid.visualRect(grid.model()->index(row - 1, column)).adjusted(2, 2, -2, -2);
    };
    QVERIFY(darkPixels(image, cell(2, 1)) > 0);
    // Row 3 is empty, so any dark pixel there would be a stray drawing.
    QCOMPARE(darkPixels(image, cell(3, 1)), 0);
    // Names in the usual text colour, not greyed out.
    QVERIFY(darkPixels(image, cell(3, 0)) > 0);
}

void MainWindowTest::formUsesThirteenPixelSansSerif()
{
    for (const char* name : {"settlingTimeLabel", "coefficientsCaption", "coefficientGrid", "calculateButton"}) {
        const QFont font = control<QWidget>(*form, name).font();
        // An empty family name shows that no font matched.
        QCOMPARE(font.pixelSize(), 13);
        // Without any font installed every glyph is an empty box.
        QVERIFY2(!QFontInfo(font).family().isEmpty(), name);
    }
}

void MainWindowTest::focusStartsInCoefficientGridAndTabVisitsGridsAndButton()
{
    // The focus order is coefficient grid, parameter grid, button, then back to the coefficient
    // grid; BackTab runs it in reverse.
    QCOMPARE(QApplication::focusWidget(), &coefficients());
    typeKeys(*form, "{Tab}");
    QCOMPARE(QApplication::focusWidget(), &parameters());
    typeKeys(*form, "{Tab}");
    QCOMPARE(QApplication::focusWidget(), &button());
    typeKeys(*form, "{Tab}");
    QCOMPARE(QApplication::focusWidget(), &coefficients());
    typeKeys(*form, "{BackTab}");
    QCOMPARE(QApplication::focusWidget(), &button());
}

void MainWindowTest::gridWithoutFocusShowsPalerCurrentCell()
{
    // The style draws the highlight with a slight gradient.
    const QColor highlight = form->palette().color(QPalette::Active, QPalette::Highlight);
    // Each channel may differ from the palette's highlight by at most 4.
    const auto isHighlight = [&highlight](QRgb drawn) {
        return qAbs(qRed(drawn) - highlight.red()) <= 4 && qAbs(qGreen(drawn) - highlight.green()) <= 4
            && qAbs(qBlue(drawn) - highlight.blue()) <= 4;
    };
    const QRgb focused = currentCellColour(coefficients());
    const QRgb pale = currentCellColour(parameters());
    QVERIFY(isHighlight(focused));
    // The unfocused grid's current cell must be clearly lighter, by more than 60 grey levels.
    QVERIFY2(qGray(pale) > qGray(focused) + 60, qPrintable(QString::number(pale, 16)));

    typeKeys(*form, "{Tab}");
    QCOMPARE(currentCellColour(parameters()), focused);
    QCOMPARE(currentCellColour(coefficients()), pale);
    // On the button neither grid has the focus.
    typeKeys(*form, "{Tab}");
    QCOMPARE(currentCellColour(parameters()), pale);
    QCOMPARE(currentCellColour(coefficients()), pale);
    typeKeys(*form, "{Tab}");
    QCOMPARE(currentCellColour(coefficients()), focused);
}

// Runs at the screen's scale and again at 1,5 and 2: every edge of each
// grid's frame shows, and at a whole ratio it is a pixel thick, as many
// device pixels as the ratio.
void MainWindowTest::gridsDrawAllTheirBorders()
{
    // One grab of the whole form, at its device pixel ratio, serves all eight edges.
    const QImage image = form->grab().toImage();
    const double ratio = image.devicePixelRatio();
    for (ValueGrid* grid : {&coefficients(), &parameters()}) {
        const QRect frame(grid->mapTo(form.get(), QPoint(0, 0)), grid->size());
        for (const Edge& edge : edgesOf(frame)) {
            const QByteArray where = grid->objectName().toLatin1() + ' ' + edge.name;
            const int drawn = edgeLinesDrawn(image, edge);
            QVERIFY2(drawn > 0, where);
            // Only a whole ratio maps a logical line onto whole device lines; at 1,5 only the
            // edge's presence is checked.
            if (ratio == std::floor(ratio))
                QVERIFY2(drawn == ratio, where);
        }
    }
}

void MainWindowTest::windowOpensAtStoredPlaceFittedToScreen()
{
    // The size is kept either way; the position is stored when it fits the available screen area,
    // and otherwise comes from fittedWindowRect.
    const QRect stored(155, 362, 892, 490);
    const QRect available = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    QCOMPARE(frame.size(), stored.size());
    if (available.contains(stored))
        QCOMPARE(frame, stored);
    else
        QCOMPARE(frame, fittedWindowRect(stored, available));
}

void MainWindowTest::nothingMovesWhenWindowIsResized()
{
    const QRect buttonBefore = button().geometry();
    const QRect chartBefore = chart().geometry();
    // The form may shrink below its controls, and after growing again the button and chart keep
    // their geometry.
    form->resize(500, 300);
    QCOMPARE(form->size(), QSize(500, 300));
    form->resize(1200, 700);
    QCOMPARE(button().geometry(), buttonBefore);
    QCOMPARE(chart().geometry(), chartBefore);
}

void MainWindowTest::buttonOnUntouchedGridsWritesDefaultsAndShowsResults()
{
    form->setDecimalSeparator(',');
    clickButton();

    // Defaults written by the calculation: a0 and a3 become 1, the other coefficients 0, the step
    // 0,0005 and the time 10; the title repeats the first four.
    const QStringList coefficientTexts{"1", "0", "0", "1", "0", "0", "0", "0"};
    for (int row = 1; row <= 8; ++row)
        QCOMPARE(coefficients().cellText(row, 1), coefficientTexts[row - 1]);
    QCOMPARE(parameters().cellText(1, 1), "0,0005");
    QCOMPARE(parameters().cellText(2, 1), "10");
    QCOMPARE(label().text(), "Время п/п: 0,0000 сек");
    QCOMPARE(label().size(), label().sizeHint());
    QCOMPARE(chart().titleLines(),
             QStringList({"Переходная характеристика:", "a0=1,0000 a1=0,0000 a2=0,0000 a3=1,0000 Время п/п=0,0000"}));
    // A zero response: everything lies on y = 0 from t = 0 to T = 10.
    const ViewRange view = chart().viewRange();
    QVERIFY(view.x.min <= 0 && view.x.max >= 10);
}

void MainWindowTest::thirdOrderLagShowsSettlingTime()
{
    form->setDecimalSeparator(',');
    // Trace: a1 = 3, a2 = 3 and b3 = 1, while a0 and a3 are left empty and get their default 1, as
    // the title shows.
    typeKeys(*form, "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1");
    clickButton();

    QCOMPARE(label().text(), "Время п/п: 6,2952 сек");
    QCOMPARE(label().pos(), QPoint(688, 320));
    QCOMPARE(label().size(), label().sizeHint());
    QCOMPARE(chart().titleLines()[1], "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952");
    // The four series as drawn: the response green, the band red, the
    // marker blue.
    const QImage picture = chart().renderToImage();
    QVERIFY(hasPixelOfColour(picture, qRgb(0, 128, 0)));
    QVERIFY(hasPixelOfColour(picture, qRgb(255, 0, 0)));
    QVERIFY(hasPixelOfColour(picture, qRgb(0, 0, 255)));
    const ViewRange view = chart().viewRange();
    // A maximum of at least 1.05 includes the band's upper edge, and a minimum of at most 0
    // includes the start of the response.
    QVERIFY(view.y.max >= 1.05 && view.y.min <= 0);
}

void MainWindowTest::enterAndSpacePressFocusedButton_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Enter") << "{Enter}";
    QTest::newRow("Space") << "{Space}";
}

void MainWindowTest::enterAndSpacePressFocusedButton()
{
    QFETCH(QString, key);
    form->setDecimalSeparator(',');
    // Two Tabs from the coefficient grid reach the button. Either key must run the calculation,
    // which on untouched grids gives a zero settling time.
    typeKeys(*form, "{Tab}{Tab}");
    QCOMPARE(QApplication::focusWidget(), &button());
    typeKeys(*form, key);
    QCOMPARE(label().text(), "Время п/п: 0,0000 сек");
}

void MainWindowTest::cursorIsBusyDuringCalculation()
{
    // The label resizes only during the calculation, so the watcher sees the cursor shape in force
    // then; afterwards no override cursor may remain.
    CursorDuringLabelResize watcher;
    label().installEventFilter(&watcher);
    clickButton();
    QCOMPARE(watcher.shape, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::rightClickOnChartOpensMenuAtPointer()
{
    auto& menu = control<QMenu>(*form, "chartMenu");
    const QPoint pointer(300, 200);
    rightClickChartAt(pointer);
    QTRY_VERIFY(menu.isVisible());
    // The menu opens at the pointer, mapped from chart coordinates to global ones.
    QCOMPARE(menu.pos(), chart().mapToGlobal(pointer));
    QCOMPARE(menu.actions().first()->objectName(), "copyAction");
    QCOMPARE(menu.actions().first()->text(), "Скопировать в буфер обмена");
    QCOMPARE(menu.actions().last()->objectName(), "clearPinnedTipsAction");
    menu.close();

    // Elsewhere in the window there is no menu.
    click(*form, centreOf(*form, label()), Qt::RightButton);
    click(*form, centreOf(*form, control<QLabel>(*form, "coefficientsCaption")), Qt::RightButton);
    QVERIFY(!menu.isVisible());
}

void MainWindowTest::copyPutsChartPictureOnClipboard()
{
    QGuiApplication::clipboard()->clear();
    auto& menu = control<QMenu>(*form, "chartMenu");
    rightClickChartAt(QPoint(100, 100));
    QTRY_VERIFY(menu.isVisible());
    // The first action is the copy action, as rightClickOnChartOpensMenuAtPointer checks.
    QAction* n1 = menu.actions().first();
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(n1).center());
    QTRY_VERIFY(!menu.isVisible());

    // Before any calculation: the empty chart with its title.
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), chart().size());
    // Both images are converted to RGB32, so differences of format or alpha do not count. The
    // white centre shows the chart has not been calculated yet.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), chart().grab().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(copied.pixel(copied.width() / 2, copied.height() / 2) & 0xFFFFFF, 0xFFFFFFu);
}

void MainWindowTest::copyOfZoomedChartShowsItAsOnScreen()
{
    typeKeys(*form, "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1");
    clickButton();
    const ViewRange full = chart().viewRange();

    QWindow* window = form->windowHandle();
    // Dragging from (200, 100) to (400, 300) in the chart zooms it, so the view range must differ
    // from the full one.
    const QPoint from = chart().mapTo(form.get(), QPoint(200, 100));
    const QPoint to = chart().mapTo(form.get(), QPoint(400, 300));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(!(chart().viewRange() == full));

    auto& menu = control<QMenu>(*form, "chartMenu");
    rightClickChartAt(QPoint(300, 250));
    QTRY_VERIFY(menu.isVisible());
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(menu.actions().first()).center());

    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, chart().grab().toImage().convertToFormat(QImage::Format_RGB32));
    // Copying must not reset the zoom.
    QVERIFY(!(chart().viewRange() == full));
}

// With T = 1000000 and dt = 0,1 the last x label, 1000000, sits on the
// plot's right edge; it was cut to "100000(" by the chart's edge.
void MainWindowTest::lastTickLabelOfALongRunIsWhole()
{
    form->setDecimalSeparator(',');
    // Trace: the same lag as above, then Tab to the parameter grid, step 0,1, Down to the time,
    // 1000000. The trailing Enter leaves the editor open, and the calculation still reads the
    // value.
    typeKeys(*form, "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1{Tab}0,1{Down}1000000{Enter}");
    clickButton();
    QCOMPARE(parameters().cellText(2, 1), "1000000");
    // With a step of 0,1 the settling time comes out as 6,0000 instead of 6,2952.
    QCOMPARE(label().text(), "Время п/п: 6,0000 сек");
    const QImage image = chart().grab().toImage();
    QVERIFY(chart_test::whiteAlongTheEdges(image, chartSpacing::labelClearance - 1));
    // The label is there, its right half beyond the plot.
    const ViewRange view = chart().viewRange();
    // corner is the pixel of the plot's lower right corner; the 15-by-10 box starts one pixel to
    // its right, below the tick and the label gap.
    const QPointF corner = chart().plotMapping().toPixel(view.x.max, view.y.min);
    const QRectF labelEnd(corner + QPointF(1, chartSpacing::tickLength + chartSpacing::labelGap), QSizeF(15, 10));
    // The box is scaled to device pixels, and more than 10 dark pixels there show the right half
    // of the last label drawn.
    QVERIFY(darkPixels(image, QRectF(labelEnd.topLeft() * image.devicePixelRatio(),
                                     labelEnd.size() * image.devicePixelRatio()).toRect()) > 10);
}

// Runs under the C locale (".") and again under a Russian one (",").
void MainWindowTest::typingUsesSystemSeparator()
{
    const QString system = QLocale::system().decimalPoint();
    QVERIFY2(system == "." || system == ",", qPrintable(system));
    // The form starts with the system separator.
    QCOMPARE(QString(QChar(form->decimalSeparator())), system);

    // Trace: "1.5" in a0 and "2,5" in a1 both get the system separator, and six more Downs put "1"
    // in b3 so the calculation has a response.
    typeKeys(*form, "1.5{Down}2,5{Down}{Down}{Down}{Down}{Down}{Down}1");
    QCOMPARE(coefficients().cellText(1, 1), "1" + system + "5");
    QCOMPARE(coefficients().cellText(2, 1), "2" + system + "5");
    clickButton();
    QCOMPARE(parameters().cellText(1, 1), "0" + system + "0005");
    QVERIFY2(label().text().startsWith("Время п/п: ") && label().text().contains(system), qPrintable(label().text()));
}

void MainWindowTest::localeChangeRereadsSeparator()
{
    const char system = form->decimalSeparator();
    // The other separator, which is '.' when the system uses ',' and ',' otherwise.
    const char other = system == ',' ? '.' : ',';
    form->setDecimalSeparator(other);
    typeKeys(*form, "1.");
    // "1." typed under the other setting shows that separator, not the system one.
    QCOMPARE(coefficients().cellText(1, 1), QString("1") + other);

    QEvent change(QEvent::LocaleChange);
    // The locale change event makes the form reread the system separator; text already typed keeps
    // the old one, and the still open editor appends "5,".
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(form->decimalSeparator(), system);
    typeKeys(*form, "5,");
    QCOMPARE(coefficients().cellText(1, 1), QString("1") + other + "5" + system);
}

// Runs under the C locale (Qt's own English) and again under a Russian one.
void MainWindowTest::qtTextsFollowSystemLanguage()
{
    typeKeys(*form, "{F2}");
    QPlainTextEdit* editor = openEditor(coefficients());
    QVERIFY(editor);
    // What a right click on the editor opens.
    const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    if (QLocale::system().language() == QLocale::Russian)
        QCOMPARE(texts, QStringList({"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать", "В&ставить",
                                     "Удалить", "Выделить всё"}));
    else
        QCOMPARE(texts, QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
}

STEPRESPONSE_APP_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
