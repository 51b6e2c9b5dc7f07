/*
 * Breaks a title into lines no wider than a given width. Words are joined with single spaces for
 * as long as the line fits. A word too wide on its own is cut into its longest fitting starts,
 * each at least one character long, so the cutting loop always ends.
 */
#include "chart/title_wrap.h"

namespace {

// The length of the longest start of `text` that fits, at least one
// character (a pair of surrogates counting as one), so that every piece
// makes progress.
qsizetype fittingLength(const QString& text, const QFontMetricsF& metrics, double width)
{
    // Starts at one character even when that alone is too wide, so a cut always removes something.
    qsizetype length = 1;
    while (length < text.size()) {
        qsizetype next = length + 1;
        // Steps over the low half of a surrogate pair so that a pair is never split.
        if (next < text.size() && text[next].isLowSurrogate())
            ++next;
        if (metrics.horizontalAdvance(text.left(next)) > width)
            break;
        length = next;
    }
    // When even the first step overflows, a length of 1 can end inside a pair; this takes in its
    // low half too.
    if (length < text.size() && text[length].isLowSurrogate())
        ++length;
    return length;
}

} // namespace

QStringList wrappedTitleLine(const QString& text, const QFontMetricsF& metrics, double width)
{
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    if (fits(text))
        return {text};

    QStringList lines;
    QString current;
    // Empty parts are skipped, so runs of spaces collapse into one.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + u' ' + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        current = word;
        // The piece left over after cutting stays current, so the next word can still join it.
        while (!fits(current)) {
            const qsizetype length = fittingLength(current, metrics, width);
            lines << current.left(length);
            current = current.mid(length);
        }
    }
    // A text of only spaces that does not fit still yields one empty line, so the list is never
    // empty.
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}
