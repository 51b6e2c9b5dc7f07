// Typing, pasting and clicking in the grids, with real keys and clicks on
// the shown window: the key filter in front of every typed character, the
// editor's states, moving between cells and leaving the grid.

#include "app_test_support.h"

#include "chart/response/chart_widget.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace app_test;

class GridEditingTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();

    void typedKeys_data();
    void typedKeys();
    void parameterGridHasTheSameFilter();
    void upAndDownMoveRowsAndCloseEditor();
    void tabLeavesGridClosingEditor();
    void clickOnCurrentCellOpensEditorWithTextSelected();
    void clickOnAnotherValueCellMovesThereAndClosesEditor();
    void doubleClickOnAnotherValueCellOpensIt();
    void clickOnFixedCellChangesNothing_data();
    void clickOnFixedCellChangesNothing();
    void columnsCannotBeResizedWithMouse();
    void pasteFromEditorMenuBypassesFilter();
};

// The base init runs first, then the clipboard is cleared so text left by an earlier row, such as
// the "75" that Shift+Delete cuts, cannot leak into a row expecting an empty clipboard.
void GridEditingTest::init()
{
    WindowTest::init();
    QGuiApplication::clipboard()->clear();
}

// Each row lists its keys as one string: plain characters are typed one by one, and braced names
// such as {F2} or {Ctrl+V} are single key presses. selectedText is the editor's selection after
// the keys, and clipboardAfter is the whole clipboard text.
void GridEditingTest::typedKeys_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<QString>("clipboardAfter");

    // Each row types into a0 of the coefficient grid, which starts current,
    // holding oldText, with its editor closed.
    QTest::newRow("digit replaces the selected old text") << ',' << "7" << "" << "5" << "5" << true << "" << "";
    QTest::newRow("digits") << ',' << "" << "" << "125" << "125" << true << "" << "";
    QTest::newRow("full stop types the separator") << ',' << "" << "" << "1.5" << "1,5" << true << "" << "";
    QTest::newRow("comma types the separator") << ',' << "" << "" << "0,25" << "0,25" << true << "" << "";
    QTest::newRow("comma under a full-stop setting") << '.' << "" << "" << "0,25" << "0.25" << true << "" << "";
    QTest::newRow("full stop under a full-stop setting") << '.' << "" << "" << "2.5" << "2.5" << true << "" << "";
    // The filter turns each full stop into the separator but does not count separators, so "1,2.3"
    // becomes "1,2,3".
    QTest::newRow("several separators are not prevented") << ',' << "" << "" << "1,2.3" << "1,2,3" << true << "" << "";
    // A discarded character still opens the editor, with the old text wholly selected, so "7"
    // stays and is reported as the selection.
    QTest::newRow("minus opens the editor, old text stays selected") << ',' << "7" << "" << "-" << "7" << true << "7" << "";
    QTest::newRow("plus discarded") << ',' << "7" << "" << "+" << "7" << true << "7" << "";
    QTest::newRow("exponent letter discarded") << ',' << "7" << "" << "e" << "7" << true << "7" << "";
    QTest::newRow("Cyrillic letter discarded") << ',' << "7" << "" << "ж" << "7" << true << "7" << "";
    QTest::newRow("blank discarded") << ',' << "7" << "" << "{Space}" << "7" << true << "7" << "";
    QTest::newRow("discarded characters amid digits") << ',' << "" << "" << "1a-2 e3" << "123" << true << "" << "";
    // Unlike Enter, Escape and Delete below, backspace on a closed cell opens the editor and
    // leaves it empty.
    QTest::newRow("backspace on a closed cell empties it") << ',' << "75" << "" << "{Back}" << "" << true << "" << "";
    QTest::newRow("Enter on a closed cell opens nothing") << ',' << "7" << "" << "{Enter}" << "7" << false << "" << "";
    QTest::newRow("Escape on a closed cell opens nothing") << ',' << "7" << "" << "{Esc}" << "7" << false << "" << "";
    QTest::newRow("Delete on a closed cell does nothing") << ',' << "7" << "" << "{Del}" << "7" << false << "" << "";
    // Enter neither commits nor closes the editor, so the "3" after it is appended to "12".
    QTest::newRow("Enter leaves the editor open") << ',' << "" << "" << "12{Enter}3" << "123" << true << "" << "";
    // Escape does not restore the old "7"; the typed "12" stays in both the editor and the cell.
    QTest::newRow("Escape keeps the typed text") << ',' << "7" << "" << "12{Esc}" << "12" << true << "" << "";
    QTest::newRow("F2 opens with the caret at the end") << ',' << "7" << "" << "{F2}5" << "75" << true << "" << "";
    QTest::newRow("backspace in the editor") << ',' << "75" << "" << "{F2}{Back}" << "7" << true << "" << "";
    QTest::newRow("left and Delete act inside the editor") << ',' << "123" << "" << "{F2}{Left}{Left}{Del}" << "13" << true << "" << "";
    QTest::newRow("Ctrl+C copies nothing") << ',' << "7" << "" << "-{Ctrl+C}" << "7" << true << "7" << "";
    QTest::newRow("Ctrl+C on a closed cell copies nothing") << ',' << "7" << "" << "{Ctrl+C}" << "7" << false << "" << "";
    // The clipboard keeps "99", which shows the key was swallowed rather than the clipboard being
    // emptied.
    QTest::newRow("Ctrl+V pastes nothing") << ',' << "7" << "99" << "{F2}{Ctrl+V}" << "7" << true << "" << "99";
    QTest::newRow("Ctrl+X cuts nothing") << ',' << "7" << "" << "-{Ctrl+X}" << "7" << true << "7" << "";
    QTest::newRow("Ctrl+Z undoes nothing") << ',' << "" << "" << "12{Ctrl+Z}" << "12" << true << "" << "";
    QTest::newRow("Ctrl+A is discarded") << ',' << "7" << "" << "{F2}{Ctrl+A}" << "7" << true << "" << "";
    // F2 puts the caret after "7", so the clipboard text is appended verbatim, with its sign,
    // exponent letter, line break and blank.
    QTest::newRow("Shift+Insert pastes past the filter, line breaks included")
        << ',' << "7" << "-1e2\n 3" << "{F2}{Shift+Ins}" << "7-1e2\n 3" << true << "" << "-1e2\n 3";
    // "-" opens the editor with "7" selected, so the pasted "-1" replaces it instead of being
    // appended.
    QTest::newRow("Shift+Insert replaces the selected text") << ',' << "7" << "-1" << "-{Shift+Ins}" << "-1" << true << "" << "-1";
    QTest::newRow("Ctrl+Insert copies the selection") << ',' << "75" << "" << "-{Ctrl+Ins}" << "75" << true << "75" << "75";
    QTest::newRow("Shift+Delete cuts the selection") << ',' << "75" << "" << "-{Shift+Del}" << "" << true << "" << "75";
}

// Every row works on row 1, column 1, the value of a0; row 0 of cellText is the header.
void GridEditingTest::typedKeys()
{
    QFETCH(char, separator);
    QFETCH(QString, oldText);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, keys);
    QFETCH(QString, cellText);
    QFETCH(bool, editorOpen);
    QFETCH(QString, selectedText);
    QFETCH(QString, clipboardAfter);

    // The separator is set before typing because the filter reads it for each full stop or comma.
    form->setDecimalSeparator(separator);
    coefficients().setCellText(1, 1, oldText);
    // An empty clipboardBefore leaves the clipboard as init cleared it.
    if (!clipboardBefore.isEmpty())
        QGuiApplication::clipboard()->setText(clipboardBefore);

    typeKeys(*form, keys);

    // The cell text is compared before the editor is looked at, and the editor must hold the same
    // text, so the cell follows the editor as keys arrive.
    QCOMPARE(coefficients().cellText(1, 1), cellText);
    // openEditor gives nullptr when the grid has no editor open, which is what the editorOpen
    // column is compared against.
    QPlainTextEdit* editor = openEditor(coefficients());
    QCOMPARE(editor != nullptr, editorOpen);
    if (editor) {
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->toPlainText(), cellText);
        QCOMPARE(editor->textCursor().selectedText(), selectedText);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    // None of these keys may move the current row away from a0.
    QCOMPARE(currentRow(coefficients()), 1);
}

void GridEditingTest::parameterGridHasTheSameFilter()
{
    form->setDecimalSeparator(',');
    typeKeys(*form, "{Tab}");
    QVERIFY(parameters().hasFocus());
    // Trace: "0.0-1e" loses "-" and "e" and turns "." into ",", giving "0,01"; {Down} moves to row
    // 2, where "x" is discarded and "1,5" is typed.
    typeKeys(*form, "0.0-1e{Down}x1,5");
    QCOMPARE(parameters().cellText(1, 1), "0,01");
    QCOMPARE(parameters().cellText(2, 1), "1,5");
}

void GridEditingTest::upAndDownMoveRowsAndCloseEditor()
{
    // "5" opens the editor on a0; {Down} must commit it, close the editor and keep the focus on
    // the grid.
    typeKeys(*form, "5{Down}");
    QCOMPARE(currentRow(coefficients()), 2);
    QVERIFY(!openEditor(coefficients()));
    QVERIFY(coefficients().hasFocus());

    // Trace: "6" goes into row 2, two Downs reach row 4 (a3) where "7" is typed, and Up stops on
    // row 3, which is left empty.
    typeKeys(*form, "6{Down}{Down}7{Up}");
    QCOMPARE(currentRow(coefficients()), 3);
    QVERIFY(!openEditor(coefficients()));
    QCOMPARE(coefficients().cellText(1, 1), "5");
    QCOMPARE(coefficients().cellText(2, 1), "6");
    QCOMPARE(coefficients().cellText(3, 1), "");
    QCOMPARE(coefficients().cellText(4, 1), "7");

    // The header row is never current.
    typeKeys(*form, "{Up}{Up}{Up}{Up}");
    QCOMPARE(currentRow(coefficients()), 1);
    // Nine Downs from row 1 stop at row 8, the last of the eight coefficient rows.
    typeKeys(*form, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}");
    QCOMPARE(currentRow(coefficients()), 8);
}

void GridEditingTest::tabLeavesGridClosingEditor()
{
    // Tab from an open editor keeps its text, closes it and moves the focus to the next grid;
    // BackTab does the same in the reverse direction.
    typeKeys(*form, "5{Tab}");
    QVERIFY(parameters().hasFocus());
    QVERIFY(!openEditor(coefficients()));
    QCOMPARE(coefficients().cellText(1, 1), "5");

    typeKeys(*form, "2{BackTab}");
    QVERIFY(coefficients().hasFocus());
    QVERIFY(!openEditor(parameters()));
    QCOMPARE(parameters().cellText(1, 1), "2");
    QCOMPARE(currentRow(coefficients()), 1);
    QCOMPARE(currentRow(parameters()), 1);
}

void GridEditingTest::clickOnCurrentCellOpensEditorWithTextSelected()
{
    // The click lands on the already current a0 cell, so it opens the editor with all of "42"
    // selected, and the typed "3" replaces it.
    coefficients().setCellText(1, 1, "42");
    click(*form, cellCentre(*form, coefficients(), 1, 1));
    QPlainTextEdit* editor = openEditor(coefficients());
    QVERIFY(editor);
    QCOMPARE(editor->textCursor().selectedText(), "42");
    typeKeys(*form, "3");
    QCOMPARE(coefficients().cellText(1, 1), "3");
}

void GridEditingTest::clickOnAnotherValueCellMovesThereAndClosesEditor()
{
    // The click on row 3 must first commit the "5" typed into a0, then move without opening a new
    // editor.
    typeKeys(*form, "5");
    QVERIFY(openEditor(coefficients()));
    click(*form, cellCentre(*form, coefficients(), 3, 1));
    QCOMPARE(currentRow(coefficients()), 3);
    QVERIFY(!openEditor(coefficients()));
    QCOMPARE(coefficients().cellText(1, 1), "5");

    // A click in the other grid moves its current cell and the focus there.
    click(*form, cellCentre(*form, parameters(), 2, 1));
    QVERIFY(parameters().hasFocus());
    QCOMPARE(currentRow(parameters()), 2);
    QVERIFY(!openEditor(parameters()));
}

void GridEditingTest::doubleClickOnAnotherValueCellOpensIt()
{
    coefficients().setCellText(4, 1, "9");
    // A double click both moves to row 4 and opens it, with its "9" selected as for a click on the
    // current cell.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, cellCentre(*form, coefficients(), 4, 1));
    QCOMPARE(currentRow(coefficients()), 4);
    QPlainTextEdit* editor = openEditor(coefficients());
    QVERIFY(editor);
    QCOMPARE(editor->textCursor().selectedText(), "9");
}

void GridEditingTest::clickOnFixedCellChangesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Row 0 is the header and column 0 holds the names; a2 is the third coefficient, so its name
    // sits at row 3.
    QTest::newRow("header of the names") << 0 << 0;
    QTest::newRow("header of the values") << 0 << 1;
    QTest::newRow("name a2") << 3 << 0;
}

void GridEditingTest::clickOnFixedCellChangesNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);

    // Row 2 is made current first, so a click that wrongly moved the current cell would show up.
    // The second click checks that a repeat click opens no editor, as it would on the current
    // value cell.
    typeKeys(*form, "{Down}");
    click(*form, cellCentre(*form, coefficients(), row, column));
    click(*form, cellCentre(*form, coefficients(), row, column));
    QCOMPARE(currentRow(coefficients()), 2);
    QCOMPARE(coefficients().currentColumn(), 1);
    QVERIFY(!openEditor(coefficients()));
}

void GridEditingTest::columnsCannotBeResizedWithMouse()
{
    QHeaderView& header = *coefficients().horizontalHeader();
    // The viewport position of section 1 is the border between the name and value columns; the
    // drag starts there and pulls 30 pixels right.
    const int border = header.sectionViewportPosition(1);
    QWindow* window = form->windowHandle();
    const QPoint start = header.viewport()->mapTo(form.get(), QPoint(border, header.height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window, start + QPoint(30, 0));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 0));
    // The widths are the same 59 and 90 that gridsHaveTheirRowsAndFixedTexts expects on a fresh
    // window.
    QCOMPARE(coefficients().columnWidth(0), 59);
    QCOMPARE(coefficients().columnWidth(1), 90);
    QCOMPARE(header.sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(coefficients().verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!header.sectionsMovable());
}

// The only way a sign reaches a cell, and the calculation reads it.
void GridEditingTest::pasteFromEditorMenuBypassesFilter()
{
    form->setDecimalSeparator(',');
    // Trace: a1 and a2 get "3", five more Downs reach row 8 (b3), and F2 opens its editor, which
    // is empty.
    typeKeys(*form, "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}{F2}");
    QGuiApplication::clipboard()->setText("-1");
    QPlainTextEdit* editor = openEditor(coefficients());
    QVERIFY(editor);

    QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      editor->mapTo(form.get(), editor->rect().center()));
    QMenu* menu = nullptr;
    // The context menu appears as a popup, so the test polls until it is the active popup widget.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // The paste action is found by its object name.
    QAction* paste = menu->findChild<QAction*>("edit-paste");
    QVERIFY(paste);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    QCOMPARE(coefficients().cellText(8, 1), "-1");

    clickButton();
    // The label shows the same time as thirdOrderLagShowsSettlingTime with b3 = 1, so the sign
    // read from the cell changes the response but not its settling time.
    QCOMPARE(label().text(), "Время п/п: 6,2952 сек");
    // b3 = -1: the response settles at -1, its band around -1.05 and -0.95.
    const ViewRange view = chart().viewRange();
    // A minimum below -1.04 shows the band's lower edge at -1.05, and a maximum under 0.1 shows
    // the response does not rise above zero.
    QVERIFY2(view.y.min < -1.04 && view.y.max < 0.1, qPrintable(QString("y %1..%2").arg(view.y.min).arg(view.y.max)));
}

STEPRESPONSE_APP_TEST_MAIN(GridEditingTest)
#include "tst_grid_editing.moc"
