// The window as described, with nothing else switched on, pixel for pixel
// against pictures of it stored before anything was added to it: the whole
// window and the chart's copy on the clipboard, before a calculation, after
// a few, and zoomed. A mismatch leaves the picture drawn beside the test's
// working folder, named after the case, to look at.

#include "app_test_support.h"

#include <QClipboard>
#include <QDir>
#include <QMenu>

using namespace app_test;

namespace {

// What was typed into the grids, from the first coefficient cell.
struct LookCase {
    const char* name;
    const char* keys;
    bool calculate;
    bool zoom;
};

const LookCase lookCases[] = {
    {"start", "", false, false},
    {"defaults", "", true, false},
    {"lag", "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1", true, false},
    {"not-settled", "{Down}0,2{Down}2{Down}{Down}{Down}{Down}{Down}1{Tab}{Down}4{Enter}", true, false},
    {"lag-zoomed", "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1", true, true},
};

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class DescribedLookTest : public WindowTest {
    Q_OBJECT

private slots:
    void windowAndCopyAreAsBefore_data();
    void windowAndCopyAreAsBefore();

private:
    QImage copiedChart();
    void compareWithStored(const QImage& drawn, const QString& name);
};

void DescribedLookTest::windowAndCopyAreAsBefore_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(lookCases)); ++i)
        QTest::newRow(lookCases[i].name) << i;
}

void DescribedLookTest::windowAndCopyAreAsBefore()
{
    QFETCH(int, index);
    const LookCase& c = lookCases[index];
    form->setDecimalSeparator(',');
    typeKeys(*form, QString::fromUtf8(c.keys));
    if (c.calculate)
        clickButton();
    if (c.zoom) {
        QWindow* window = form->windowHandle();
        const QPoint from = chart().mapTo(form.get(), QPoint(200, 100));
        const QPoint to = chart().mapTo(form.get(), QPoint(400, 300));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Away from the chart, so that nothing shows for a pointer over it.
    QTest::mouseMove(form->windowHandle(), centreOf(*form, label()));
    const QString scale = QStringLiteral("@%1x").arg(form->devicePixelRatioF());
    compareWithStored(copiedChart(), QStringLiteral("%1-copy%2").arg(c.name, scale));
    compareWithStored(form->grab().toImage(), QStringLiteral("%1-window%2").arg(c.name, scale));
}

QImage DescribedLookTest::copiedChart()
{
    QGuiApplication::clipboard()->clear();
    auto& menu = control<QMenu>(*form, "chartMenu");
    click(*form, chart().mapTo(form.get(), QPoint(100, 100)), Qt::RightButton);
    if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }))
        qFatal("The chart's menu did not open");
    QAction* copy = menu.actions().first();
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(copy).center());
    if (!QTest::qWaitFor([&menu] { return !menu.isVisible(); }))
        qFatal("The chart's menu did not close");
    return QGuiApplication::clipboard()->image();
}

void DescribedLookTest::compareWithStored(const QImage& drawn, const QString& name)
{
    const QString file = QStringLiteral(STEPRESPONSE_DESCRIBED_LOOK) + "/" + name + ".png";
    const QImage stored(file);
    QVERIFY2(!stored.isNull(), qPrintable("no stored picture " + file));
    if (rgb(drawn) != rgb(stored)) {
        drawn.save(QDir::current().filePath(name + ".png"));
        QFAIL(qPrintable(name + " differs from the stored picture; drawn: " + QDir::current().filePath(name + ".png")));
    }
}

STEPRESPONSE_APP_TEST_MAIN(DescribedLookTest)
#include "tst_described_look.moc"
