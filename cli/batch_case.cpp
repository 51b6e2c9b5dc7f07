/*
 * Turns one line of a batch file into a case. The line must be a JSON object whose keys name cells
 * and whose values are strings; each string replaces that cell's text in a copy of the base cells.
 * A line that fails a check does not throw. It still yields a case that carries its line number,
 * the cells set so far and the reason in inputError.
 */
#include "cli/batch_case.h"

#include <QJsonDocument>
#include <QJsonObject>

bool isBlankLine(const std::string& text)
{
    // Only spaces, tabs and carriage returns count as blank, so the empty lines of a CRLF file are
    // blank too, and so is an empty string.
    return text.find_first_not_of(" \t\r") == std::string::npos;
}

CaseInput caseFromLine(std::int64_t line, const std::string& text, const CellTexts& base)
{
    CaseInput input{line, base, std::nullopt};
    // The lambda captures input by reference and returns a copy of it with the reason set, so the
    // keys already applied stay in the failed case.
    const auto fail = [&](const QString& reason) {
        input.inputError = reason.toStdString();
        return input;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return fail(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<Cell> cell = cellNamed(it.key().toStdString());
        if (!cell)
            return fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
        if (!it.value().isString())
            return fail(QStringLiteral("the value of \"%1\" is not a string").arg(it.key()));
        input.cells.setText(*cell, it.value().toString().toStdString());
    }
    return input;
}
