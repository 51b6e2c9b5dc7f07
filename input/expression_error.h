#pragma once

#include <exception>
#include <optional>
#include <string>

// Why the text of a transfer function cannot be read: what is wrong, at
// which character (counted from 1, the character after the last one being
// the end), told in either of the program's languages: English on the
// command line, like its other usage errors, Russian in the window.
class ExpressionError : public std::exception {
public:
    enum class Problem {
        expected,             // what was expected, and what was found
        otherVariable,        // p and s mixed
        secondSlash,          // with the text written with one slash
        starAfterSlash,       // with the sign and both readings written out
        starBeforeSum,        // with the sign and the rule's reading written out
        slashInParentheses,
        nestedTooDeeply,
        numberTooLarge,
        numeratorAboveThird,
        denominatorAboveThird,
        numeratorAboveDenominator, // with both orders
        zeroDenominator,
        coefficientTooLarge,  // with the cell's name and the padding's factors, if any; at no character
        coefficientTooSmall,  // not 0, but 0 or subnormal in single precision; as above
    };

    // What the reader looked for where it stopped.
    enum class Expected { operand, operatorSlashOrEnd, operatorOrEnd, operatorOrClose, power, closing };

    ExpressionError(Problem problem, int position, std::string first = {}, std::string second = {},
                    std::string third = {});
    // Expected: `found` is the character (or the text) found, nothing at the
    // end; `closing` the bracket that closes the one open.
    ExpressionError(Expected expected, int position, std::optional<std::string> found, std::string closing = ")");

    Problem problem() const { return problem_; }
    int position() const { return position_; }

    std::string englishMessage() const;
    std::string russianMessage() const;
    const char* what() const noexcept override { return english_.c_str(); }

private:
    std::string message(const struct ExpressionWords& language) const;

    Problem problem_;
    int position_;
    Expected expected_ = Expected::operand;
    std::optional<std::string> found_;
    std::string first_, second_, third_;
    std::string english_;
};
