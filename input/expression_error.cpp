/*
 * Builds the messages for a transfer-function text that cannot be read, in English and in Russian,
 * from one set of parts. Each language is an ExpressionWords table indexed by the Problem and
 * Expected enumerators, so its entries must follow the enums' order. Both constructors render the
 * English message at once and store it, so what() can return a pointer that lives as long as the
 * error. The Russian message is filled on request through the same message routine.
 */
#include "input/expression_error.h"

#include "input/words.h"

// The messages in one language: "%1" is the character, "%2" … "%4" what
// the problem adds; in what was expected "%1" is the closing bracket.
struct ExpressionWords {
    // Sized by coefficientTooSmall as the last Problem, so a new enumerator added after it needs
    // this bound changed, and every table needs an entry in enum order.
    const char* problems[int(ExpressionError::Problem::coefficientTooSmall) + 1];
    // Indexed by Expected and sized by closing, its last enumerator.
    const char* expected[int(ExpressionError::Expected::closing) + 1];
    const char* found; // "%1" the character found
    // Used instead of the quoted character when the reader stopped at the end of the text.
    const char* ended;
    // Appended after the found character when it is a two-byte Cyrillic letter.
    const char* cyrillicLetter;
    const char* afterPadding; // "%1" the factors
};

namespace {

// The command line's, beside its other usage errors.
const ExpressionWords english{
    {
        "at character %1, expected %2 but found %3",
        "at character %1, the variable is %2 throughout, not %3",
        "at character %1, a second \"/\": write the denominator as one, %2",
        "at character %1, \"%2\" after \"/\" reads two ways: everything after \"/\" is the denominator, "
        "written %3, or the fraction is multiplied by what follows \"%2\", written %4",
        "at character %1, \"%2\" after \"/\" reads two ways: everything after \"/\" is the denominator, "
        "written %3, or the fraction ends at \"%2\", which is written over one denominator",
        "at character %1, \"/\" inside parentheses: the one \"/\" stands outside them",
        "at character %1, parentheses nested too deeply",
        "at character %1, a number too large",
        "at character %1, the numerator goes above third order",
        "at character %1, the denominator goes above third order",
        "at character %1, the numerator's order %2 is above the denominator's order %3",
        "at character %1, the denominator is zero",
        "the coefficient %2 is beyond single precision",
        "the coefficient %2 is too small for single precision",
    },
    {"a number, p, s or \"(\"", "an operator, \"/\" or the end", "an operator or the end", "an operator or \"%1\"",
     "a power 0, 1, 2 or 3", "\"%1\""},
    "\"%1\"",
    "the end",
    " (a Cyrillic letter: the variable is the Latin p or s)",
    " after padding the order with %1",
};

const ExpressionWords russian{
    {
        words::expressionExpected,
        words::otherVariable,
        words::secondSlash,
        words::starAfterSlash,
        words::starBeforeSum,
        words::slashInParentheses,
        words::nestedTooDeeply,
        words::numberTooLarge,
        words::numeratorAboveThird,
        words::denominatorAboveThird,
        words::numeratorAboveDenominator,
        words::zeroDenominator,
        words::coefficientTooLarge,
        words::coefficientTooSmall,
    },
    {words::expectOperand, words::expectOperatorSlashOrEnd, words::expectOperatorOrEnd, words::expectOperatorOrClose,
     words::expectPower, words::expectClosing},
    words::expressionFound,
    words::expressionEnded,
    words::cyrillicLetter,
    words::afterPadding,
};

// A letter of the Russian alphabet, in UTF-8: U+0400 … U+04FF.
bool isCyrillic(const std::string& character)
{
    // An empty text gives lead 0, which fails the range below.
    const auto lead = static_cast<unsigned char>(character.empty() ? 0 : character[0]);
    // Two-byte UTF-8 sequences with lead bytes 0xD0 … 0xD3 are exactly the code points U+0400 …
    // U+04FF.
    return character.size() == 2 && lead >= 0xD0 && lead <= 0xD3;
}

} // namespace

// english_ is declared last, so every part englishMessage reads is already initialized here.
ExpressionError::ExpressionError(Problem problem, int position, std::string first, std::string second,
                                 std::string third)
    : problem_(problem)
    , position_(position)
    , first_(std::move(first))
    , second_(std::move(second))
    , third_(std::move(third))
    , english_(englishMessage())
{
}

// The closing bracket is stored in first_, where the expected wording's %1 reads it.
ExpressionError::ExpressionError(Expected expected, int position, std::optional<std::string> found,
                                 std::string closing)
    : problem_(Problem::expected)
    , position_(position)
    , expected_(expected)
    , found_(std::move(found))
    , first_(std::move(closing))
    , english_(englishMessage())
{
}

std::string ExpressionError::message(const ExpressionWords& language) const
{
    // Every pattern receives the position as %1, even the coefficient ones, which do not show it.
    const std::string at = std::to_string(position_);
    const char* pattern = language.problems[int(problem_)];
    // For these, first_ holds the cell's name and second_ the padding factors; the padding clause
    // is added only when second_ is non-empty.
    if (problem_ == Problem::coefficientTooLarge || problem_ == Problem::coefficientTooSmall)
        return words::filled(pattern, {at, first_}) +
               (second_.empty() ? "" : words::filled(language.afterPadding, {second_}));
    // All three parts are passed as %2 … %4, empty where the constructor got none.
    if (problem_ != Problem::expected)
        return words::filled(pattern, {at, first_, second_, third_});
    std::string what = found_ ? words::filled(language.found, {*found_}) : language.ended;
    if (found_ && isCyrillic(*found_))
        what += language.cyrillicLetter;
    // The expected wording is filled with the closing bracket, then becomes %2 of the outer
    // pattern; for Expected::closing with "]" at character 7 and no text found: "at character 7,
    // expected "]" but found the end".
    return words::filled(pattern, {at, words::filled(language.expected[int(expected_)], {first_}), what});
}

std::string ExpressionError::englishMessage() const
{
    return message(english);
}

std::string ExpressionError::russianMessage() const
{
    // Built on each call, as only the English text is stored.
    return message(russian);
}
