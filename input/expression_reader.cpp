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
bool isVariable(char32_t c) { return c == 'p' || c == 's' || c == 'P' || c == 'S'; }
bool isSuperscriptPower(char32_t c) { return c == U'²' || c == U'³'; }
// Neither has another meaning in an expression, so either is the decimal
// point, whatever the separator of the cells.
bool isPoint(char32_t c) { return c == '.' || c == ','; }

// Brackets of every kind group alike; each closes with its own kind.
char32_t closingOf(char32_t c) { return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : endOfText; }
bool isOpening(char32_t c) { return closingOf(c) != endOfText; }
bool isClosing(char32_t c) { return c == ')' || c == ']' || c == '}'; }

char32_t lowered(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

std::string spelled(char32_t c) { return std::string(1, char(c)); }

std::string withoutBlanks(std::string_view text)
{
    std::string result;
    for (const char c : text)
        if (!isBlank(static_cast<unsigned char>(c)))
            result += c;
    return result;
}

// The bracket depth before each byte of the text, and after its last.
std::vector<int> depths(std::string_view text)
{
    std::vector<int> depth(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        depth[i + 1] = depth[i] + (isOpening(c) ? 1 : isClosing(c) ? -1 : 0);
    }
    return depth;
}

// The text if it is one group in brackets, "(p+1)"; else the text in
// parentheses, "((p+1)(p+2))", "(p)".
std::string grouped(const std::string& text)
{
    const std::vector<int> depth = depths(text);
    bool oneGroup = text.size() > 1 && isOpening(static_cast<unsigned char>(text.front()));
    for (std::size_t i = 1; i < text.size() && oneGroup; ++i)
        oneGroup = depth[i] > 0;
    return oneGroup ? text : "(" + text + ")";
}

// The one slash of the text and the denominator after it, written as one:
// 1/(p+1)/(p+2) as 1/((p+1)(p+2)).
std::string oneSlashSpelling(std::string_view text)
{
    const std::vector<int> depth = depths(text);
    std::vector<std::string> parts{""};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '/' && depth[i] == 0)
            parts.emplace_back();
        else
            parts.back() += text[i];
    std::string denominator;
    for (std::size_t i = 1; i < parts.size(); ++i)
        denominator += grouped(withoutBlanks(parts[i]));
    return withoutBlanks(parts[0]) + "/(" + denominator + ")";
}

// A recursive descent over the characters, which expands as it goes.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(validUtf8(text)) {}

    TransferFunctionExpression read()
    {
        skipBlanks();
        const int numeratorAt = position();
        TransferFunctionExpression expression{topLevelSum(), Polynomial::constant(1)};
        const int numeratorTerms = topLevelTerms_;
        int denominatorAt = numeratorAt;
        if (peek() == '/') {
            slashAt_ = at_;
            next();
            inDenominator_ = true;
            skipBlanks();
            denominatorAt = position();
            expression.denominator = topLevelSum();
            if (peek() == '/')
                throw ExpressionError(Problem::secondSlash, position(), oneSlashSpelling(text_));
            if (peek() != endOfText)
                throw unexpected(Expected::operatorOrEnd);
            if (star_)
                throw starAfterSlash(numeratorTerms > 1, topLevelTerms_ > 1);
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
    // An explicit product sign at the top level of the denominator's first
    // term: by the rule the denominator goes on after it, where a
    // program's notation would end it there and multiply the fraction by
    // what follows. Both readings, as they are written here; the second
    // only where what follows is one product, not a sum.
    struct Star {
        std::size_t at; // in bytes
        int position;
        std::string spelling;
    };

    ExpressionError starAfterSlash(bool numeratorIsSum, bool denominatorIsSum) const
    {
        const std::string_view text = text_;
        const std::string numerator = withoutBlanks(text.substr(0, slashAt_));
        const std::string denominator = withoutBlanks(text.substr(slashAt_ + 1));
        const std::string asDenominator = numerator + "/(" + denominator + ")";
        if (denominatorIsSum)
            return ExpressionError(Problem::starBeforeSum, star_->position, star_->spelling, asDenominator);
        const std::string before = withoutBlanks(text.substr(slashAt_ + 1, star_->at - slashAt_ - 1));
        const std::string after = withoutBlanks(text.substr(star_->at + star_->spelling.size()));
        const std::string factor = numerator == "1" ? "" : (numeratorIsSum ? "(" + numerator + ")" : numerator) + "*";
        return ExpressionError(Problem::starAfterSlash, star_->position, star_->spelling, asDenominator,
                               factor + after + "/" + before);
    }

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

    ExpressionError unexpected(Expected expected, char32_t closing = ')') const
    {
        if (at_ == text_.size())
            return ExpressionError(expected, position(), std::nullopt, spelled(closing));
        return ExpressionError(expected, position(), spelling(), spelled(closing));
    }

    // The numerator or the denominator, counting its terms.
    Polynomial topLevelSum()
    {
        topLevelTerms_ = 0;
        return sum();
    }

    // term {(+|-) term}, with an optional sign in front.
    Polynomial sum()
    {
        skipBlanks();
        const bool negative = isMinus(peek());
        if (negative || isPlus(peek()))
            next();
        Polynomial total = countedTerm();
        if (negative)
            total = -total;
        for (;;) {
            skipBlanks();
            if (isPlus(peek())) {
                next();
                total = total + countedTerm();
            } else if (isMinus(peek())) {
                next();
                total = total - countedTerm();
            } else {
                return total;
            }
        }
    }

    Polynomial countedTerm()
    {
        if (nesting_ == 0)
            ++topLevelTerms_;
        return term();
    }

    // factor {[*] factor}: a number is never multiplied without a sign, as
    // "2 3" is more likely a mistake than a product.
    Polynomial term()
    {
        Polynomial result = factor();
        for (;;) {
            skipBlanks();
            if (isTimes(peek())) {
                if (inDenominator_ && nesting_ == 0 && topLevelTerms_ == 1 && !star_)
                    star_ = Star{at_, position(), spelling()};
                next();
                skipBlanks();
            } else if (!isVariable(peek()) && !isOpening(peek())) {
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

    // primary [^ power], the power also after "**" and in brackets.
    Polynomial factor()
    {
        const Polynomial base = primary();
        skipBlanks();
        int power = 1;
        int at = position();
        if (isSuperscriptPower(peek())) {
            power = peek() == U'²' ? 2 : 3;
            next();
        } else if (peek() == '^' || (peek() == '*' && peek(1) == '*')) {
            if (peek() == '*')
                next();
            next();
            skipBlanks();
            at = position();
            power = bracketedPower();
        } else {
            return base;
        }
        Polynomial result = Polynomial::constant(1);
        for (int i = 0; i < power; ++i)
            result = multiplied(result, base, at);
        return result;
    }

    // A power, or one in brackets: (3).
    int bracketedPower()
    {
        const char32_t closing = closingOf(peek());
        if (closing == endOfText)
            return readPower();
        next();
        skipBlanks();
        const int power = readPower();
        skipBlanks();
        if (peek() != closing)
            throw unexpected(Expected::closing, closing);
        next();
        return power;
    }

    // One digit 0 … 3; anything else that looks like a number is told whole.
    int readPower()
    {
        const int at = position();
        std::string found;
        while (isDigit(peek()) || isPoint(peek())) {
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
        if (isDigit(c) || (isPoint(c) && isDigit(peek(1))))
            return number();
        if (isVariable(c)) {
            if (variable_ && lowered(*variable_) != lowered(c))
                throw ExpressionError(Problem::otherVariable, position(), spelled(*variable_), spelled(c));
            variable_ = c;
            next();
            return Polynomial::variable();
        }
        if (isOpening(c)) {
            if (nesting_ == maxNesting)
                throw ExpressionError(Problem::nestedTooDeeply, position());
            next();
            ++nesting_;
            const Polynomial inside = sum();
            --nesting_;
            if (peek() == closingOf(c)) {
                next();
                return inside;
            }
            if (peek() == '/')
                throw ExpressionError(Problem::slashInParentheses, position());
            throw unexpected(Expected::operatorOrClose, closingOf(c));
        }
        throw unexpected(Expected::operand);
    }

    // Digits with an optional point and fraction, and an optional exponent,
    // read by the cells' conversion with that point as the separator.
    Polynomial number()
    {
        const int at = position();
        std::string text;
        char point = '.';
        const auto takeDigits = [&] {
            while (isDigit(peek())) {
                text += char(peek());
                next();
            }
        };
        takeDigits();
        if (isPoint(peek())) {
            point = char(peek());
            text += point;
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
        try {
            const double value = double(parseExtended(text, point));
            if (std::isfinite(value))
                return Polynomial::constant(value);
        } catch (const CalculationError&) {
        }
        throw ExpressionError(Problem::numberTooLarge, at);
    }

    std::string text_;   // valid UTF-8
    std::size_t at_ = 0; // in bytes
    int characters_ = 0; // before at_
    std::size_t slashAt_ = 0;
    bool inDenominator_ = false;
    int nesting_ = 0;
    int topLevelTerms_ = 0; // of the sum being read at the top level
    std::optional<char32_t> variable_;
    std::optional<Star> star_;
};

} // namespace

TransferFunctionExpression readTransferFunction(std::string_view text)
{
    return Reader(text).read();
}
