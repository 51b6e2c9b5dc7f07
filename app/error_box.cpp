#include "app/error_box.h"

#include "app/application_title.h"
#include "input/calculation_error.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

constexpr int maxBoxLines = 20;

// Words up to this long fit on a line of the box and break only at spaces.
constexpr int longestWholeWord = 40;

constexpr QChar zeroWidthSpace(0x200B);

// The word with a break opportunity between any two of its characters as
// the reader sees them, so that a combined character stays whole.
QString breakableAnywhere(QStringView word)
{
    QString result;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word.data(), word.size());
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (start > 0)
            result += zeroWidthSpace;
        result += word.sliced(start, end - start);
        start = end;
    }
    return result;
}

// A path breaks after the slashes between its folders, and only a part
// still too long for a line between its characters.
QString breakable(QStringView word)
{
    QString result;
    qsizetype start = 0;
    while (start < word.size()) {
        const qsizetype slash = word.indexOf(u'/', start);
        const qsizetype end = slash < 0 ? word.size() : slash + 1;
        const QStringView part = word.sliced(start, end - start);
        if (start > 0)
            result += zeroWidthSpace;
        result += part.size() > longestWholeWord ? breakableAnywhere(part) : part.toString();
        start = end;
    }
    return result;
}

} // namespace

QString errorBoxText(const std::string& message)
{
    QStringList lines = QString::fromStdString(reportedText(message)).split(u'\n');
    if (lines.size() > maxBoxLines) {
        const QStringList rest = lines.mid(maxBoxLines - 1);
        lines = lines.mid(0, maxBoxLines - 1);
        lines.append(rest.join(u' '));
    }
    return lines.join(u'\n');
}

QString withBreaksInLongWords(const QString& text)
{
    static const QRegularExpression longWord(QStringLiteral("\\S{%1,}").arg(longestWholeWord + 1));
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : longWord.globalMatch(text)) {
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        result += breakable(match.capturedView());
        copied = match.capturedEnd();
    }
    result += QStringView(text).sliced(copied);
    return result;
}

void showErrorBox(const std::string& message)
{
    // Owned by the active window, the box shows over it. The owner gets the
    // activation back itself: there may be no window manager to hand it on.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, applicationTitle(QCoreApplication::applicationFilePath()),
                    withBreaksInLongWords(errorBoxText(message)), QMessageBox::Ok, owner);
    // The message may quote pasted text, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (owner)
        owner->activateWindow();
}
