#include "input/expression_reader.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "input/calculation_error.h"
#include "input/expression_error.h"
#include "input/number_conversion.h"
#include "input/utf8_text.h"

namespace {

using Problem = ExpressionError::Problem;
using Expected = ExpressionError::Expected;

constexpr char32_t endOfText = 0;

// Far more than a third-order polynomial needs; the reader descends once a
// level, so the stack stays small whatever the text.
constexpr int maxNesting = 100;

bool isBlank(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isPlus(char32_t c) { return c == '+'; }
bool isMinus(char32_t c) { return c == '-' || c == U'−'; }
bool isTimes(char32_t c) { return c == '*' || c == U'·'; }
bool isVariable(char32_t c) { return c == 'p' || c == 's'; }
bool isSuperscriptPower(char32_t c) { return c == U'²' || c == U'³'; }

// The one slash of the text and the denominator after it, written as one:
// 1/(p+1)/(p+2) as 1/((p+1)(p+2)).
std::string oneSlashSpelling(std::string_view text)
{
    std::vector<std::string> parts{""};
    int depth = 0;
    for (const char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == '/' && depth == 0)
            parts.emplace_back();
        else if (!isBlank(static_cast<unsigned char>(c)))
            parts.back() += c;
    }
    std::string denominator;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // A part in parentheses of its own keeps them; any other gets them.
        int level = 0;
        std::size_t closed = 0;
        for (std::size_t k = 0; k < part.size() && closed == 0; ++k) {
            level += part[k] == '(' ? 1 : part[k] == ')' ? -1 : 0;
            if (level == 0)
                closed = k + 1;
        }
        const bool wrapped = part.size() > 1 && part.front() == '(' && closed == part.size();
        denominator += wrapped ? part : "(" + part + ")";
    }
    return parts[0] + "/(" + denominator + ")";
}

// A recursive descent over the characters, which expands as it goes.
class Reader {
public:
    Reader(std::string_view text, char separator)
        : text_(validUtf8(text))
        , separator_(static_cast<unsigned char>(separator))
    {
    }

    TransferFunctionExpression read()
    {
        skipBlanks();
        const int numeratorAt = position();
        TransferFunctionExpression expression{sum(), Polynomial::constant(1)};
        int denominatorAt = numeratorAt;
        if (peek() == '/') {
            next();
            inDenominator_ = true;
            skipBlanks();
            denominatorAt = position();
            expression.denominator = sum();
            if (peek() == '/')
                throw ExpressionError(Problem::secondSlash, position(), oneSlashSpelling(text_));
            if (peek() != endOfText)
                throw unexpected(Expected::operatorOrEnd);
        } else if (peek() != endOfText) {
            throw unexpected(Expected::operatorSlashOrEnd);
        }
        const int n = expression.numerator.order();
        const int d = expression.denominator.order();
        if (d < 0)
            throw ExpressionError(Problem::zeroDenominator, denominatorAt);
        if (n > d)
            throw ExpressionError(Problem::numeratorAboveDenominator, numeratorAt, std::to_string(n),
                                  std::to_string(d));
        return expression;
    }

private:
    // The character `ahead` of the reading position, 0 at the end.
    char32_t peek(int ahead = 0) const
    {
        std::size_t at = at_;
        for (; ahead > 0 && at < text_.size(); --ahead)
            at += utf8SequenceAt(std::string_view(text_).substr(at)).first;
        return at < text_.size() ? utf8SequenceAt(std::string_view(text_).substr(at)).second : endOfText;
    }
    // The character at the reading position as written.
    std::string spelling() const
    {
        return text_.substr(at_, utf8SequenceAt(std::string_view(text_).substr(at_)).first);
    }
    void next()
    {
        at_ += utf8SequenceAt(std::string_view(text_).substr(at_)).first;
        ++characters_;
    }
    int position() const { return characters_ + 1; }
    void skipBlanks()
    {
        while (isBlank(peek()))
            next();
    }

    ExpressionError unexpected(Expected expected) const
    {
        if (at_ == text_.size())
            return ExpressionError(expected, position(), std::nullopt);
        return ExpressionError(expected, position(), spelling());
    }

    // A "." or "," that is not the separator, before a digit: a number
    // written with the other separator.
    void refuseOtherSeparator() const
    {
        const char32_t c = peek();
        if ((c == '.' || c == ',') && c != separator_ && isDigit(peek(1)))
            throw ExpressionError(Problem::wrongSeparator, position(), std::string(1, char(separator_)),
                                  std::string(1, char(c)));
    }

    // term {(+|-) term}, with an optional sign in front.
    Polynomial sum()
    {
        skipBlanks();
        const bool negative = isMinus(peek());
        if (negative || isPlus(peek()))
            next();
        Polynomial total = term();
        if (negative)
            total = -total;
        for (;;) {
            skipBlanks();
            if (isPlus(peek())) {
                next();
                total = total + term();
            } else if (isMinus(peek())) {
                next();
                total = total - term();
            } else {
                return total;
            }
        }
    }

    // factor {[*] factor}: a number is never multiplied without a sign, as
    // "2 3" is more likely a mistake than a product.
    Polynomial term()
    {
        Polynomial result = factor();
        for (;;) {
            skipBlanks();
            if (isTimes(peek())) {
                next();
                skipBlanks();
            } else if (!isVariable(peek()) && peek() != '(') {
                return result;
            }
            const int at = position();
            result = multiplied(result, factor(), at);
        }
    }

    Polynomial multiplied(const Polynomial& a, const Polynomial& b, int at) const
    {
        const std::optional<Polynomial> result = product(a, b);
        if (!result)
            throw ExpressionError(inDenominator_ ? Problem::denominatorAboveThird : Problem::numeratorAboveThird, at);
        return *result;
    }

    // primary [^ power]
    Polynomial factor()
    {
        const Polynomial base = primary();
        skipBlanks();
        int power = 1;
        int at = position();
        if (isSuperscriptPower(peek())) {
            power = peek() == U'²' ? 2 : 3;
            next();
        } else if (peek() == '^') {
            next();
            skipBlanks();
            at = position();
            power = readPower();
        } else {
            return base;
        }
        Polynomial result = Polynomial::constant(1);
        for (int i = 0; i < power; ++i)
            result = multiplied(result, base, at);
        return result;
    }

    // One digit 0 … 3; anything else that looks like a number is told whole.
    int readPower()
    {
        const int at = position();
        std::string found;
        while (isDigit(peek()) || peek() == '.' || peek() == ',' || peek() == separator_) {
            found += spelling();
            next();
        }
        if (found.empty())
            throw unexpected(Expected::power);
        if (found.size() != 1 || !isDigit(char32_t(found[0])) || found[0] > '3')
            throw ExpressionError(Expected::power, at, found);
        return found[0] - '0';
    }

    Polynomial primary()
    {
        skipBlanks();
        const char32_t c = peek();
        if (isDigit(c) || (c == separator_ && isDigit(peek(1))))
            return number();
        if (isVariable(c)) {
            if (variable_ && *variable_ != c)
                throw ExpressionError(Problem::otherVariable, position(), std::string(1, char(*variable_)),
                                      std::string(1, char(c)));
            variable_ = c;
            next();
            return Polynomial::variable();
        }
        if (c == '(') {
            if (nesting_ == maxNesting)
                throw ExpressionError(Problem::nestedTooDeeply, position());
            next();
            ++nesting_;
            const Polynomial inside = sum();
            --nesting_;
            if (peek() == ')') {
                next();
                return inside;
            }
            if (peek() == '/')
                throw ExpressionError(Problem::slashInParentheses, position());
            throw unexpected(Expected::operatorOrClose);
        }
        refuseOtherSeparator();
        throw unexpected(Expected::operand);
    }

    // Digits with an optional separator and fraction, and an optional
    // exponent, read by the cells' conversion.
    Polynomial number()
    {
        const int at = position();
        std::string text;
        const auto takeDigits = [&] {
            while (isDigit(peek())) {
                text += char(peek());
                next();
            }
        };
        takeDigits();
        if (peek() == separator_) {
            text += char(separator_);
            next();
            takeDigits();
        }
        const bool signedExponent = isPlus(peek(1)) || peek(1) == '-';
        if ((peek() == 'e' || peek() == 'E') && isDigit(peek(signedExponent ? 2 : 1))) {
            text += char(peek());
            next();
            if (signedExponent) {
                text += char(peek());
                next();
            }
            takeDigits();
        }
        refuseOtherSeparator();
        try {
            const double value = double(parseExtended(text, char(separator_)));
            if (std::isfinite(value))
                return Polynomial::constant(value);
        } catch (const CalculationError&) {
        }
        throw ExpressionError(Problem::numberTooLarge, at);
    }

    std::string text_;   // valid UTF-8
    std::size_t at_ = 0; // in bytes
    int characters_ = 0; // before at_
    char32_t separator_;
    bool inDenominator_ = false;
    int nesting_ = 0;
    std::optional<char32_t> variable_;
};

} // namespace

TransferFunctionExpression readTransferFunction(std::string_view text, char separator)
{
    return Reader(text, separator).read();
}
