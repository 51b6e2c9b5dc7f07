// The window's small rules on their own: the application title, where the
// window goes on the screen, the error box text.

#include "app/application_title.h"
#include "app/error_box.h"
#include "app/window_placement.h"

#include <QTest>

// Each window helper gets plain rectangles or strings, and its result is compared with hand-worked
// values. No widget is built, so the suite runs under QTEST_GUILESS_MAIN.
class AppPiecesTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void fittedWindowRect_data();
    void fittedWindowRect();
    void sideWindowRects_data();
    void sideWindowRects();
    void errorBoxTextAddsFullStopByTheRule_data();
    void errorBoxTextAddsFullStopByTheRule();
    void errorBoxTextFoldsLinesPastTwenty();
    void longWordsGetBreaksBetweenCharacters_data();
    void longWordsGetBreaksBetweenCharacters();
};

void AppPiecesTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The title is the file name up to its first full stop, with its first character kept and the
    // rest lowered. A full stop in a folder name does not cut it, and a name that starts with one
    // leaves an empty title.
    QTest::newRow("plain name") << "/usr/bin/stepresponse" << "stepresponse";
    QTest::newRow("first character kept, rest lowered") << "/opt/StepResponse" << "Stepresponse";
    QTest::newRow("cut at the first full stop") << "/opt/Step.Response.exe" << "Step";
    QTest::newRow("folder with a full stop") << "/opt/v1.2/PROGRAM" << "Program";
    QTest::newRow("Cyrillic") << "/opt/ПЕРЕХОД.bin" << "Переход";
    QTest::newRow("name starting with a full stop") << "/opt/.hidden" << "";
}

void AppPiecesTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(path), title);
}

void AppPiecesTest::fittedWindowRect_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    // The stored rectangle has its bottom edge at 362 + 490 = 852 and its right edge at 155 + 892
    // = 1047; each case below is worked from these.
    const QRect stored(155, 362, 892, 490);
    QTest::newRow("fits: stays") << QRect(0, 0, 1280, 1024) << stored;
    QTest::newRow("fits exactly") << QRect(155, 362, 892, 490) << stored;
    // The bottom edge 852 passes an 800-high area, so the top moves to 800 − 490 = 310. Likewise
    // the right edge 1047 passes 1000, so the left moves to 1000 − 892 = 108.
    QTest::newRow("too low: moves up") << QRect(0, 0, 1280, 800) << QRect(155, 310, 892, 490);
    QTest::newRow("too far right: moves left") << QRect(0, 0, 1000, 1024) << QRect(108, 362, 892, 490);
    QTest::newRow("area below a top panel") << QRect(0, 400, 1920, 1000) << QRect(155, 400, 892, 490);
    QTest::newRow("area right of a side panel") << QRect(200, 0, 1720, 1080) << QRect(200, 362, 892, 490);
    // An area smaller than the window cannot hold it, so the top-left corner goes to the area's
    // own corner and the rest lies off the area.
    QTest::newRow("too large: top-left corner on the area") << QRect(0, 0, 800, 400) << QRect(0, 0, 892, 490);
    // On an area from −1280 to 0 the right edge 1047 is too far right, so x becomes 0 − 892 = −892
    // while y stays.
    QTest::newRow("second screen to the left") << QRect(-1280, 0, 1280, 1024) << QRect(-892, 362, 892, 490);
}

void AppPiecesTest::fittedWindowRect()
{
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(::fittedWindowRect(QRect(155, 362, 892, 490), available), fitted);
}

using Rects = QList<QRect>;

void AppPiecesTest::sideWindowRects_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("chart");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<Rects>("sizes"); // of each side window, whole; the least is 300 × 150
    QTest::addColumn<Rects>("placed");
    // Each placed rectangle is taken from an edge of the main window. The right side starts at
    // 1047 and the band below at 852. On the left side x = 700 − 660 = 40, and above y = 400 − 385
    // = 15.
    const QRect stored(155, 362, 892, 490), storedChart(163, 394, 673, 425);
    const QRect whole(0, 0, 660, 385);
    QTest::newRow("room on the right") << stored << storedChart << QRect(0, 0, 1920, 1080) << Rects{whole}
                                       << Rects{{1047, 362, 660, 385}};
    QTest::newRow("room below") << stored << storedChart << QRect(0, 0, 1280, 1300) << Rects{whole}
                                << Rects{{155, 852, 660, 385}};
    QTest::newRow("room on the left") << QRect(700, 300, 892, 490) << QRect(708, 332, 673, 425)
                                      << QRect(0, 0, 1600, 900) << Rects{whole} << Rects{{40, 300, 660, 385}};
    QTest::newRow("room above") << QRect(155, 400, 892, 490) << QRect(163, 432, 673, 425)
                                << QRect(0, 0, 1280, 1024) << Rects{whole} << Rects{{155, 15, 660, 385}};
    // No side holds it whole: above holds 660 × 362 of it, below 660 × 172,
    // the right 233 columns, less than the least.
    QTest::newRow("1280 × 1024: shrunk above") << stored << storedChart << QRect(0, 0, 1280, 1024)
                                               << Rects{whole} << Rects{{155, 0, 660, 362}};
    // The band above is as high as the main window's top, 278, so the window shrinks to 660 × 278
    // at y 0.
    QTest::newRow("1024 × 768: shrunk above") << QRect(132, 278, 892, 490) << QRect(140, 310, 673, 425)
                                              << QRect(0, 0, 1024, 768) << Rects{whole}
                                              << Rects{{132, 0, 660, 278}};
    // With the area starting at 30, the band above is 362 − 30 = 332 high.
    QTest::newRow("below a top panel") << stored << storedChart << QRect(0, 30, 1280, 994) << Rects{whole}
                                       << Rects{{155, 30, 660, 332}};
    // A maximised window leaves no band: beside the chart, over the grids.
    QTest::newRow("maximised: over the grids") << QRect(0, 0, 1024, 480) << QRect(8, 30, 673, 425)
                                               << QRect(0, 0, 1024, 480) << Rects{whole}
                                               << Rects{{681, 30, 343, 385}};
    // The chart ends at 8 + 673 = 681, so the window starts there at the chart's top, 30. A
    // 1024-wide screen leaves 343 columns, still at least the least width of 300, while 1920 holds
    // the whole 660.
    QTest::newRow("maximised on a large screen: under the chart")
        << QRect(0, 0, 1920, 1080) << QRect(8, 30, 673, 425) << QRect(0, 0, 1920, 1080) << Rects{whole}
        << Rects{{681, 30, 660, 385}};
    // Two side windows: each clear of the main window and of the first.
    QTest::newRow("two: right, then below") << stored << storedChart << QRect(0, 0, 2560, 1440)
                                            << Rects{whole, whole}
                                            << Rects{{1047, 362, 660, 385}, {155, 852, 660, 385}};
    // Two 400 × 300 windows share the band above at y = 362 − 300 = 62, the second starting where
    // the first ends, at 155 + 400 = 555.
    QTest::newRow("two sharing the band above") << stored << storedChart << QRect(0, 0, 1280, 1024)
                                                << Rects{{0, 0, 400, 300}, {0, 0, 400, 300}}
                                                << Rects{{155, 62, 400, 300}, {555, 62, 400, 300}};
    // The first goes right of the main window at 400 + 892 = 1292. That leaves 1700 − 1692 = 8
    // columns on the right, so the second goes to the left side at x 0.
    QTest::newRow("two on opposite sides") << QRect(400, 100, 892, 490) << QRect(408, 132, 673, 425)
                                           << QRect(0, 0, 1700, 700) << Rects{{0, 0, 400, 300}, {0, 0, 400, 300}}
                                           << Rects{{1292, 100, 400, 300}, {0, 100, 400, 300}};
}

void AppPiecesTest::sideWindowRects()
{
    QFETCH(QRect, main);
    QFETCH(QRect, chart);
    QFETCH(QRect, available);
    QFETCH(Rects, sizes);
    QFETCH(Rects, placed);
    std::vector<SideWindowSize> windows;
    for (const QRect& size : sizes)
        windows.push_back({size.size(), QSize(300, 150)});
    const std::vector<QRect> rects = ::sideWindowRects(windows, main, chart, available);
    QCOMPARE(Rects(rects.begin(), rects.end()), placed);
    // Beyond the exact rectangles, each one must lie in the area, miss the chart and miss every
    // earlier one. Overlap with the main window is not checked, since the maximised cases sit over
    // the grids.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        QVERIFY(available.contains(rects[i]));
        QVERIFY(!rects[i].intersects(chart));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(!rects[i].intersects(rects[j]));
    }
}

void AppPiecesTest::errorBoxTextAddsFullStopByTheRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // A full stop is added after a letter or a closing quote, but not after a full stop or a
    // comma. An empty message stays empty, and line breaks inside the text are kept.
    QTest::newRow("letter") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("quote") << "'x' is not a valid floating point value" << "'x' is not a valid floating point value.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("comma is below the full stop") << "a," << "a,";
    QTest::newRow("Cyrillic") << "Шаг слишком мал" << "Шаг слишком мал.";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("two line breaks kept") << "'1\n2\n' is bad" << "'1\n2\n' is bad.";
}

void AppPiecesTest::errorBoxTextAddsFullStopByTheRule()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorBoxText(message.toStdString()), text);
}

void AppPiecesTest::errorBoxTextFoldsLinesPastTwenty()
{
    // Of twenty-five numbered lines, the first nineteen stay on their own lines. Lines twenty to
    // twenty-five are joined by spaces on the twentieth, which then takes the full stop.
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QString::number(i);
    const QString text = errorBoxText(lines.join(u'\n').toStdString());
    const QStringList shown = text.split(u'\n');
    QCOMPARE(shown.size(), 20);
    QCOMPARE(shown.first(), "1");
    QCOMPARE(shown[18], "19");
    QCOMPARE(shown.last(), "20 21 22 23 24 25.");
}

void AppPiecesTest::longWordsGetBreaksBetweenCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breaks");
    QTest::newRow("words that fit a line") << "'abc' is not a valid floating point value." << 0;
    QTest::newRow("forty characters stay whole") << QString(40, u'7') << 0;
    QTest::newRow("forty-one characters") << QString(41, u'7') << 40;
    QTest::newRow("quoted paste among words") << "'" + QString(100, u'Ж') + "…' is not a valid floating point value." << 102;
    // Each 50-letter word gets 49 breaks, 98 for the two lines.
    QTest::newRow("one long word per line") << QString(50, u'a') + "\n" + QString(50, u'b') << 98;
    // A letter with a combining accent, and a character outside the BMP,
    // are one character each to the reader.
    // 53 characters, 6 slashes: a break after each.
    QTest::newRow("path breaks after its slashes") << "/home/student/Документы/отчёт/графики/otvet_dt0.1.png" << 6;
    // There is a break after each slash, 2 for "/tmp/". The 49-character name with its ".png",
    // past forty, gets 48 more.
    QTest::newRow("too long a name in a path") << "/tmp/" + QString(45, u'n') + ".png" << 2 + 48;
    // Fifty x, the accented e of two code units and the emoji of a surrogate pair make 52
    // characters, hence 51 breaks.
    QTest::newRow("combined characters stay whole") << QString(50, u'x') + "e\u0301" + QString::fromUcs4(U"\U0001F600") << 51;
}

void AppPiecesTest::longWordsGetBreaksBetweenCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, breaks);
    const QString shown = withBreaksInLongWords(text);
    // Removing every break must give back the text, so breaks are only ever added. No break may
    // stand before the combining accent U+0301 or before 0xDE00, the low surrogate of U+1F600,
    // since either would split a character.
    QCOMPARE(shown.count(QChar(0x200B)), breaks);
    QCOMPARE(QString(shown).remove(QChar(0x200B)), text);
    QVERIFY(!shown.contains(QString(QChar(0x200B)) + QChar(0x0301)));
    QVERIFY(!shown.contains(QString(QChar(0x200B)) + QChar(0xDE00)));
}

QTEST_GUILESS_MAIN(AppPiecesTest)
#include "tst_app_pieces.moc"
