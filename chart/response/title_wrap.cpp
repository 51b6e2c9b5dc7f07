#include "chart/response/title_wrap.h"

namespace {

// Whether the start of `text` up to `length` would cut a surrogate pair.
bool splitsPair(const QString& text, qsizetype length)
{
    return length < text.size() && text[length].isLowSurrogate();
}

// The length of the longest start of `text` that fits, at least one
// character (a pair of surrogates counting as one), so that every piece
// makes progress. Found by halving: a long word in a wide picture would
// otherwise be measured once per character.
qsizetype fittingLength(const QString& text, const QFontMetricsF& metrics, double width)
{
    qsizetype fits = 1, tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    if (!splitsPair(text, fits))
        return fits;
    return fits > 1 ? fits - 1 : fits + 1;
}

} // namespace

QStringList wrappedTitleLine(const QString& text, const QFontMetricsF& metrics, double width)
{
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    if (fits(text))
        return {text};

    QStringList lines;
    QString current;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + u' ' + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        current = word;
        // Each piece takes at least a character, so this ends with the word
        // even where nothing fits.
        while (!current.isEmpty() && !fits(current)) {
            const qsizetype length = fittingLength(current, metrics, width);
            lines << current.left(length);
            current = current.mid(length);
        }
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}
