#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

// A title line broken into lines no wider than `width`: at blanks where it
// can, inside a word where the word alone is too wide. An empty line stays
// one empty line.
QStringList wrappedTitleLine(const QString& text, const QFontMetricsF& metrics, double width);
