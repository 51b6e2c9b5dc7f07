// The transfer function's dialog: Ctrl+T and the chart menu's item open it,
// its preview follows the text and warns of a pole at 0, and OK writes the
// coefficient grid.

#include "app_test_support.h"

#include "app/transfer_function_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <functional>

using namespace app_test;

namespace {

// Each helper finds a child of the dialog by its object name through control, so the tests reach
// the line, the preview and the buttons only this way.
QLineEdit& expressionLine(QDialog& dialog) { return control<QLineEdit>(dialog, "expression"); }
QLabel& preview(QDialog& dialog) { return control<QLabel>(dialog, "preview"); }
QPushButton& okButton(QDialog& dialog)
{
    // OK is taken from the button box, and its enabled state is what the tests read as whether the
    // dialog offers cells.
    return *control<QDialogButtonBox>(dialog, "buttons").button(QDialogButtonBox::Ok);
}

// Acts on the dialog once it is open: it runs modal, so the test waits for
// it from the event loop, as the message box watcher does for its box.
class DialogWatcher : public QObject {
public:
    // Polling starts at once, every 10 ms, so the watcher must exist before the key press or click
    // that opens the dialog: the dialog runs modal, and the timer fires from inside its event loop
    // while the test's call is still waiting. The timer is a member and stops when the watcher
    // leaves scope.
    explicit DialogWatcher(std::function<void(TransferFunctionDialog&)> act)
        : act_(std::move(act))
    {
        connect(&timer_, &QTimer::timeout, this, &DialogWatcher::poll);
        timer_.start(10);
    }

    // Set only after the action has run; the tests check it once the modal call returns, to know
    // the dialog really opened.
    bool seen = false;

private:
    void poll()
    {
        // qobject_cast gives null for any other modal widget, such as a message box, and polling
        // then goes on until this dialog shows.
        auto* dialog = qobject_cast<TransferFunctionDialog*>(QApplication::activeModalWidget());
        // The timer keeps firing after the first hit, so seen is what holds the action to a single
        // run.
        if (seen || !dialog || !dialog->isVisible())
            return;
        seen = true;
        act_(*dialog);
    }

    std::function<void(TransferFunctionDialog&)> act_;
    QTimer timer_;
};

// Types the text into the dialog's line and ends it with the key.
std::function<void(TransferFunctionDialog&)> typeAndPress(const QString& text, Qt::Key key, QString* previewSeen = nullptr)
{
    // Captures by value; previewSeen points at a local of the calling test, which outlives the
    // dialog.
    return [=](TransferFunctionDialog& dialog) {
        QTest::keyClicks(&expressionLine(dialog), text);
        // The preview is read before the key, since Return or Escape ends the dialog.
        if (previewSeen)
            *previewSeen = preview(dialog).text();
        QTest::keyClick(&expressionLine(dialog), key);
    };
}

} // namespace

class TransferFunctionDialogTest : public WindowTest {
    Q_OBJECT

private slots:
    void ctrlTFillsTheCoefficientGrid();
    void ctrlTReachesPastAnOpenCellEditor();
    void chartMenuOpensIt();
    void escapeLeavesTheGridAsItWas();
    void previewFollowsTheText_data();
    void previewFollowsTheText();
    void poleAtZeroIsWarnedOf_data();
    void poleAtZeroIsWarnedOf();

private:
    // Rows 1 to 8 of column 1 hold a0..a3 then b0..b3, in the preview's order: with
    // 2/((0,5p+1)(p+1)^2) the preview's a0 = 0,5 … b3 = 2 comes back here as 0,5, 2, 2,5, 1, 0, 0,
    // 0, 2.
    QStringList coefficientTexts()
    {
        QStringList texts;
        for (int row = 1; row <= 8; ++row)
            texts << coefficients().cellText(row, 1);
        return texts;
    }
};

// The denominator expands as (0,5p+1)(p^2+2p+1) = 0,5p^3 + 2p^2 + 2,5p + 1, so a0 holds the p^3
// coefficient and a3 the constant, while the numerator 2 lands in b3.
void TransferFunctionDialogTest::ctrlTFillsTheCoefficientGrid()
{
    form->setDecimalSeparator(',');
    // Tab moves from the coefficient grid to the parameter grid's first cell; the dialog writes
    // only the coefficients, so 0,01 must survive.
    typeKeys(*form, "{Tab}0,01"); // dt, which the dialog leaves alone
    QString seen;
    DialogWatcher watcher(typeAndPress("2/((0,5p+1)(p+1)^2)", Qt::Key_Return, &seen));
    // This call returns only after the watcher's Return has closed the modal dialog.
    QTest::keyClick(form->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(watcher.seen);
    QCOMPARE(seen, "a0 = 0,5   a1 = 2   a2 = 2,5   a3 = 1\nb0 = 0   b1 = 0   b2 = 0   b3 = 2");
    QCOMPARE(coefficientTexts(), QStringList({"0,5", "2", "2,5", "1", "0", "0", "0", "2"}));
    QCOMPARE(parameters().cellText(1, 1), "0,01");

    // The cells are read as if typed.
    parameters().setCellText(1, 1, "");
    clickButton();
    QCOMPARE(label().text(), "Время п/п: 5,3694 сек");
}

void TransferFunctionDialogTest::ctrlTReachesPastAnOpenCellEditor()
{
    typeKeys(*form, "7");
    // An editor open on the typed 7 does not take Ctrl+T, and the dialog's cells then replace what
    // was typed: (p+1)^3 expands to 1, 3, 3, 1.
    QVERIFY(openEditor(coefficients()));
    DialogWatcher watcher(typeAndPress("1/(p+1)^3", Qt::Key_Return));
    QTest::keyClick(form->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(watcher.seen);
    QCOMPARE(coefficientTexts(), QStringList({"1", "3", "3", "1", "0", "0", "0", "1"}));
    clickButton();
    // No separator is set in this test, and the label shows a full stop.
    QCOMPARE(label().text(), "Время п/п: 6.2952 сек");
}

void TransferFunctionDialogTest::chartMenuOpensIt()
{
    auto& menu = control<QMenu>(*form, "chartMenu");
    click(*form, chart().mapTo(form.get(), QPoint(200, 150)), Qt::RightButton);
    QTRY_VERIFY(menu.isVisible());
    QAction* item = &control<QAction>(*form, "transferFunctionAction");
    QVERIFY(menu.actions().contains(item));
    QCOMPARE(item->text(), "Передаточная функция…");
    QCOMPARE(item->shortcut(), QKeySequence("Ctrl+T"));

    DialogWatcher watcher(typeAndPress("1/(p+1)", Qt::Key_Return));
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
    QTRY_VERIFY(watcher.seen);
    // 1/(p+1) is padded to third order by (p+0.5)(p+0.25): the denominator becomes p^3 + 1.75p^2 +
    // 0.875p + 0.125 and the numerator p^2 + 0.75p + 0.125.
    QTRY_COMPARE(coefficientTexts(), QStringList({"1", "1.75", "0.875", "0.125", "0", "1", "0.75", "0.125"}));
}

void TransferFunctionDialogTest::escapeLeavesTheGridAsItWas()
{
    typeKeys(*form, "5");
    // Escape drops the dialog after the text is typed; the grid keeps the 5 typed in a0, and its
    // untouched cells stay empty.
    DialogWatcher watcher(typeAndPress("1/(p+1)^3", Qt::Key_Escape));
    QTest::keyClick(form->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(watcher.seen);
    QCOMPARE(coefficientTexts(), QStringList({"5", "", "", "", "", "", "", ""}));
}

void TransferFunctionDialogTest::previewFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // offered says both whether OK is enabled and whether cells() holds a value.
    QTest::addColumn<bool>("offered");

    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("third order") << "(p+2)/(p^3+2p^2+3p+4)"
                                 << "a0 = 1   a1 = 2   a2 = 3   a3 = 4\nb0 = 0   b1 = 0   b2 = 1   b3 = 2" << true;
    // The factors are joined with non-breaking spaces; here (p+1)(p+0,5) turns 0,5p+1 into 0,5p^3
    // + 1,75p^2 + 1,75p + 0,5.
    QTest::newRow("padded") << "1/(0,5p+1)"
                            << "a0 = 0,5   a1 = 1,75   a2 = 1,75   a3 = 0,5\nb0 = 0   b1 = 1   b2 = 1,5   b3 = 0,5\n"
                               "Порядок дополнен до третьего: числитель и знаменатель умножены на "
                               "(p\u00A0+\u00A01)(p\u00A0+\u00A00,5)"
                            << true;
    // Characters count from 1: the text has 6, so position 7 is just past its end.
    QTest::newRow("unfinished") << "1/(p+1" << "Символ 7: ожидается знак действия или «)», а выражение закончилось"
                                << false;
    // Either point in the text; the cells get the window's separator.
    QTest::newRow("full stop") << "1/(0.5p+1)"
                               << "a0 = 0,5   a1 = 1,75   a2 = 1,75   a3 = 0,5\nb0 = 0   b1 = 1   b2 = 1,5   b3 = 0,5\n"
                                  "Порядок дополнен до третьего: числитель и знаменатель умножены на "
                                  "(p\u00A0+\u00A01)(p\u00A0+\u00A00,5)"
                               << true;
    QTest::newRow("product after the slash")
        << "1/(p+1)*(p+2)"
        << "Символ 8: «*» после «/» читается двояко: всё после «/» — знаменатель, запись 1/((p+1)*(p+2)), или дробь "
           "умножается на то, что после «*», запись (p+2)/(p+1)"
        << false;
    QTest::newRow("Cyrillic p") << "1/(р+1)"
                                << "Символ 4: ожидается число, p, s или «(», а не «р» (русская буква: переменная — "
                                   "латинская p или s)"
                                << false;
}

void TransferFunctionDialogTest::previewFollowsTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, offered);
    // Built directly rather than through the window, so nothing runs modal; setText has updated
    // the preview by the time the next line reads it.
    TransferFunctionDialog dialog(',', form.get());
    QCOMPARE(dialog.windowTitle(), "Передаточная функция");
    QVERIFY(!okButton(dialog).isEnabled());
    expressionLine(dialog).setText(text);
    QCOMPARE(preview(dialog).text(), shown);
    QCOMPARE(okButton(dialog).isEnabled(), offered);
    QCOMPARE(dialog.cells().has_value(), offered);
}

void TransferFunctionDialogTest::poleAtZeroIsWarnedOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("warned");
    QTest::newRow("third order") << "10/(s(s+1)(s+5))" << ',' << true;
    QTest::newRow("first order, padded") << "1/p" << ',' << true;
    QTest::newRow("second order, comma") << "1/(p^2+0,4p)" << ',' << true;
    QTest::newRow("second order, full stop") << "1/(p^2+0.4p)" << '.' << true;
    QTest::newRow("poles off 0, comma") << "1/(p^2+0,4p+1)" << ',' << false;
    QTest::newRow("poles off 0, full stop") << "1/(p^2+0.4p+1)" << '.' << false;
}

// OK stays offered: the cells can be written, and the calculation then
// stops with the error the warning names.
void TransferFunctionDialogTest::poleAtZeroIsWarnedOf()
{
    QFETCH(QString, text);
    QFETCH(char, separator);
    QFETCH(bool, warned);
    TransferFunctionDialog dialog(separator, form.get());
    expressionLine(dialog).setText(text);
    const QString warning =
        "Полюс в нуле: установившегося значения нет, и расчёт остановится с ошибкой «Floating point division by zero»";
    // The warning, when given, is the preview's last line, after the coefficients and any padding
    // note.
    QCOMPARE(preview(dialog).text().split(u'\n').last() == warning, warned);
    QVERIFY(okButton(dialog).isEnabled());
    // Only the third-order row is also run through the window: s(s+1)(s+5) = s^3 + 6s^2 + 5s, so
    // a3 = 0 and the calculation fails.
    if (text.startsWith("10/")) {
        QCOMPARE(preview(dialog).text(),
                 "a0 = 1   a1 = 6   a2 = 5   a3 = 0\nb0 = 0   b1 = 0   b2 = 0   b3 = 10\n" + warning);
        form->setDecimalSeparator(separator);
        DialogWatcher watcher(typeAndPress(text, Qt::Key_Return));
        QTest::keyClick(form->windowHandle(), Qt::Key_T, Qt::ControlModifier);
        QVERIFY(watcher.seen);
        // Created before the click so it is already polling when the error box opens.
        MessageBoxWatcher box;
        clickButton();
        QTRY_VERIFY(box.seen);
        QCOMPARE(box.seen->text, "Floating point division by zero.");
    }
}

STEPRESPONSE_APP_TEST_MAIN(TransferFunctionDialogTest)
#include "tst_transfer_function_dialog.moc"
