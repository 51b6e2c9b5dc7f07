#include "batch/batch_case.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>

#include "report/number_cell_text.h"

namespace {

// A cell's value in a line: its text, or a number as the text a person would
// type for it; nothing for any other JSON value.
std::optional<std::string> cellText(const QJsonValue& value, char separator)
{
    if (value.isString())
        return value.toString().toStdString();
    if (!value.isDouble())
        return std::nullopt;
    // A whole number the reader kept as one keeps all its digits.
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return numberCellText(std::int64_t(number.toLongLong()), separator);
    return numberCellText(value.toDouble(), separator);
}

// The cell a mistaken key most likely means: the one whose option it names
// (--time is T) or whose name it spells in other letter case.
std::optional<Cell> meantCell(const QString& key)
{
    for (int i = 0; i < cellCount; ++i) {
        const auto cell = static_cast<Cell>(i);
        if (key.compare(QLatin1StringView(cellName(cell)), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1StringView(cellOptionName(cell)), Qt::CaseInsensitive) == 0)
            return cell;
    }
    return std::nullopt;
}

QString unknownKeyMessage(const QString& key)
{
    QString message = QStringLiteral("unknown key \"%1\"").arg(key);
    if (const std::optional<Cell> cell = meantCell(key))
        message += QStringLiteral(", did you mean \"%1\"?").arg(cellName(*cell));
    QStringList keys;
    for (int i = 0; i < cellCount; ++i)
        keys << cellName(static_cast<Cell>(i));
    const QString last = keys.takeLast();
    return message + QStringLiteral("; the keys are %1 and %2").arg(keys.join(", "), last);
}

} // namespace

bool isBlankLine(const std::string& text)
{
    return text.find_first_not_of(" \t\r") == std::string::npos;
}

CaseInput caseFromLine(std::int64_t line, const std::string& text, const CellTexts& base, char separator)
{
    CaseInput input{line, base, std::nullopt};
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
            return fail(unknownKeyMessage(it.key()));
        const std::optional<std::string> cellValue = cellText(it.value(), separator);
        if (!cellValue)
            return fail(QStringLiteral("the value of \"%1\" is not a string or a number").arg(it.key()));
        input.cells.setText(*cell, *cellValue);
    }
    return input;
}
