// The picture of many responses read back: each curve in its own style and
// named in the legend up to as many as the palette tells apart, a colour
// bar beyond, the exact responses dashed in their curves' colours, and the
// note of the cases left out.

#include "chart/chart_furniture.h"
#include "chart/responses/responses_picture.h"
#include "chart/sweep/colour_map.h"
#include "image_probes.h"

#include <QTest>

using namespace chart_test;

namespace {

// The frame and the image are always asked for at this same logical size, so the frame's
// coordinates can be used to find pixels in the image.
constexpr QSize reportSize(673, 425);

// A flat response at y over 0 … 10, the exact response at y + 0,5.
DrawnResponse flat(double y, bool exact = false)
{
    // The name is "y = " followed by y cut to an integer, so flat(3) is named "y = 3"; the legend
    // test reads these names back. y is also passed as the second field.
    DrawnResponse response{"y = " + std::to_string(int(y)), y, {}, {}};
    // There are eleven points at t = 0 … 10, all at height y, so each curve is a flat line on a
    // row of its own. The exact response, when asked for, runs half a unit above it.
    for (int t = 0; t <= 10; ++t) {
        response.euler.push_back({float(t), float(y)});
        if (exact)
            response.exact.push_back({float(t), float(y + 0.5)});
    }
    return response;
}

ResponsesPicture flats(int count, bool exact = false, LeftOutCases leftOut = {})
{
    ResponsesPicture picture{{}, "a1", leftOut, ','};
    // Curve i sits at height i, so a test finds curve i's row by mapping y = i, and the last curve
    // is named "y = count − 1".
    for (int i = 0; i < count; ++i)
        picture.responses.push_back(flat(i, exact));
    return picture;
}

// The legend lines are flattened into one list of entry texts, in order. A test can then count the
// entries or read the last one however the entries are spread over lines.
std::vector<QString> legendTexts(const SweepFrame& frame)
{
    std::vector<QString> texts;
    for (const LegendLine& line : frame.legend)
        for (const LegendEntry& entry : line)
            texts.push_back(entry.text);
    return texts;
}

// The colours of the pixels along a curve's row, between the plot's ends.
QSet<QRgb> coloursAlong(const QImage& image, const SweepFrame& frame, double y)
{
    QSet<QRgb> colours;
    // The row is found at x = 0; only y matters because the curves are flat. imagePixel is used
    // because the image may be drawn at ratio 2 while the frame's coordinates are logical.
    const int row = imagePixel(image, frame.mapping().toPixel(0, y)).y();
    // Three pixels are trimmed from each end so that the plot's black border and its ticks are not
    // counted among the row's colours.
    const int left = imagePixel(image, frame.plot.topLeft()).x() + 3, right = imagePixel(image, frame.plot.topRight()).x() - 3;
    for (int x = left; x < right; ++x)
        colours.insert(image.pixel(x, row));
    return colours;
}

} // namespace

class ResponsesPictureTest : public QObject {
    Q_OBJECT

private slots:
    void eachCurveIsNamedWhileTheStylesLast_data();
    void eachCurveIsNamedWhileTheStylesLast();
    void namedCurvesTakeThePalettesStyles();
    void manyCurvesTakeTheColourMapsEnds();
    void exactResponsesAreDashedInTheirCurvesColours();
    void leftOutCasesAreTold();
    void aPictureWithoutCurvesStillHasItsFrame();
};

void ResponsesPictureTest::eachCurveIsNamedWhileTheStylesLast_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("named");
    // The rows straddle the palette's size: with curveStyleCount curves each one is still named,
    // and one more curve switches the picture to a colour bar.
    QTest::newRow("one") << 1 << true;
    QTest::newRow("as many as the styles") << int(palette::curveStyleCount) << true;
    QTest::newRow("one more") << int(palette::curveStyleCount) + 1 << false;
}

void ResponsesPictureTest::eachCurveIsNamedWhileTheStylesLast()
{
    QFETCH(int, count);
    QFETCH(bool, named);
    const ResponsesPicture picture = flats(count);
    QCOMPARE(eachResponseNamed(picture), named);
    const SweepFrame frame = responsesFrame(picture, reportSize);
    // A named picture has one legend entry per curve and no colour bar; an unnamed one has no
    // legend entries and does have a bar.
    QCOMPARE(legendTexts(frame).size(), named ? std::size_t(count) : 0u);
    QCOMPARE(frame.colourBar.isEmpty(), named);
    if (named)
        QCOMPARE(legendTexts(frame).back(), QString("y = %1").arg(count - 1));
}

// The curves at 0 … 11 each in its palette's colour; a dashed or dotted one
// leaves the background between its dashes.
void ResponsesPictureTest::namedCurvesTakeThePalettesStyles()
{
    const ResponsesPicture picture = flats(int(palette::curveStyleCount));
    // Both device pixel ratios are checked. The frame is built with the same ratio as the image so
    // that its coordinates match the image's pixels.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = responsesImage(picture, reportSize, ratio);
        const SweepFrame frame = responsesFrame(picture, reportSize, ratio);
        for (std::size_t i = 0; i < palette::curveStyleCount; ++i) {
            const palette::CurveStyle style = palette::curveStyle(i);
            const QSet<QRgb> along = coloursAlong(image, frame, double(i));
            QVERIFY2(along.contains(colourOf(style.colour).rgb()), qPrintable(QString::number(i)));
            // A gap shows as either the white background or the grid's colour, since a grid line
            // may lie under the curve's row. A solid curve must show neither.
            const bool gaps = along.contains(QColor(Qt::white).rgb()) || along.contains(colourOf(palette::grid).rgb());
            QCOMPARE(gaps, style.dash != palette::Dash::solid);
        }
    }
}

void ResponsesPictureTest::manyCurvesTakeTheColourMapsEnds()
{
    // Twenty curves are more than the palette has styles, so the colour map takes over: curve 0
    // takes viridis(0), curve 19 takes viridis(1), and the bar spans the values 0 … 19.
    const ResponsesPicture picture = flats(20);
    const QImage image = responsesImage(picture, reportSize);
    const SweepFrame frame = responsesFrame(picture, reportSize);
    QVERIFY(coloursAlong(image, frame, 0).contains(viridis(0).rgb()));
    QVERIFY(coloursAlong(image, frame, 19).contains(viridis(1).rgb()));
    QCOMPARE(frame.colourBarValues.min, 0.0);
    QCOMPARE(frame.colourBarValues.max, 19.0);
}

void ResponsesPictureTest::exactResponsesAreDashedInTheirCurvesColours()
{
    for (const int count : {2, 20}) {
        const ResponsesPicture picture = flats(count, true);
        const QImage image = responsesImage(picture, reportSize);
        const SweepFrame frame = responsesFrame(picture, reportSize);
        QCOMPARE(legendTexts(frame).back(), QString("Точное решение"));
        // The check is on curve 1's exact response at y = 1.5. With 2 curves it is in palette
        // style 1's colour; with 20 it is at viridis(1/19), curve 1's place on a map that spans 0
        // … 19.
        const QColor colour = count == 2 ? colourOf(palette::curveStyle(1).colour) : viridis(1.0 / 19.0);
        const QSet<QRgb> along = coloursAlong(image, frame, 1.5);
        QVERIFY2(along.contains(colour.rgb()), qPrintable(QString::number(count)));
        QVERIFY2(along.contains(QColor(Qt::white).rgb()) || along.contains(colourOf(palette::grid).rgb()),
                 qPrintable(QString::number(count)));
    }
}

void ResponsesPictureTest::leftOutCasesAreTold()
{
    // noteOf draws three curves with the given left-out counts. It returns the text of the
    // legend's last line only when that line is a lone note, and an empty string otherwise.
    const auto noteOf = [](const LeftOutCases& leftOut) {
        const SweepFrame frame = responsesFrame(flats(3, false, leftOut), reportSize);
        const LegendLine& last = frame.legend.back();
        return last.size() == 1 && last.front().isNote() ? last.front().text : QString();
    };
    QCOMPARE(noteOf({}), QString());
    QCOMPARE(noteOf({3, 2, 0}), QString("Не показаны: с ошибкой расчёта — 3, неустойчивые — 2"));
    // The counts appear in the note in field order, and zero counts are dropped, so {0, 1, 0}
    // names only the second kind.
    QCOMPARE(noteOf({0, 1, 0}), QString("Не показаны: неустойчивые — 1"));
    QCOMPARE(noteOf({0, 0, 7}), QString("Не показаны: сверх первых 10000 — 7"));
}

void ResponsesPictureTest::aPictureWithoutCurvesStillHasItsFrame()
{
    // There are no curves but four cases left out. The image still has its full size, the plot
    // keeps a usable area, and the view stays at the default ViewRange.
    const ResponsesPicture picture = flats(0, false, {4, 0, 0});
    const QImage image = responsesImage(picture, reportSize);
    QCOMPARE(image.size(), reportSize);
    const SweepFrame frame = responsesFrame(picture, reportSize);
    QVERIFY(frame.plot.width() > 100 && frame.plot.height() > 100);
    QCOMPARE(frame.view, ViewRange{});
}

QTEST_MAIN(ResponsesPictureTest)
#include "tst_responses_picture.moc"
