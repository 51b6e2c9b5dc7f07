#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every word the program shows: the window's, the chart's title and the
// settling-time label, the calculation's error messages, the transfer
// function's dialog and errors, the analysis's text and the pictures'.
// Russian, as the window has always been, but for the floating-point
// faults, which keep their English texts (the transfer function's errors
// have English ones beside, for the command line: input/expression_error.cpp).
// UTF-8; "%1", "%2" stand for what filled() puts in.
namespace words {

// The window.
inline constexpr const char* windowTitle = "Переходная характеристика";
inline constexpr const char* coefficientsCaption = "Введите коэффициенты:";
inline constexpr const char* parametersCaption = "Введите параметры:";
inline constexpr const char* nameColumn = "Имя";
inline constexpr const char* valueColumn = "Значение";
inline constexpr const char* stepRow = "Шаг";
inline constexpr const char* timeRow = "Время";
inline constexpr const char* calculateButton = "Выполнить расчет";
inline constexpr const char* copyChart = "Скопировать в буфер обмена";
inline constexpr const char* saveChart = "Сохранить график…";
inline constexpr const char* characteristicsItem = "Характеристики";
inline constexpr const char* analysisItem = "Анализ…";
inline constexpr const char* clearPinnedTips = "Убрать метки";
// Saving the chart: the file dialog's title, its kinds of files (each
// followed by its names' patterns) and the error.
inline constexpr const char* saveChartTitle = "Сохранить график";
inline constexpr const char* pngPictures = "Рисунок PNG";
inline constexpr const char* jpegPictures = "Рисунок JPEG";
inline constexpr const char* bmpPictures = "Рисунок BMP";
inline constexpr const char* svgPictures = "Векторный рисунок SVG";
inline constexpr const char* pdfDocuments = "Документ PDF";
inline constexpr const char* cannotSave = "Не удалось сохранить %1: %2";
// The values under the pointer.
inline constexpr const char* pointTime = "t = %1";
inline constexpr const char* pointValue = "y = %1";
inline constexpr const char* pointExactValue = "Точное решение: %1";

// The analysis window: its title, the metrics table's first column (the
// other two are the curves' names) and its button; what it shows when the
// calculation stopped before it had a system to analyse.
inline constexpr const char* analysisWindowTitle = "Анализ расчёта";
inline constexpr const char* metricColumn = "Показатель";
inline constexpr const char* applySuggestedStep = "Применить рекомендуемый шаг";
inline constexpr const char* noAnalysis = "Анализа нет: значение ячейки не прочитано или a0 = 0";

// The chart's title and the settling-time label, before and after a
// calculation.
inline constexpr const char* chartTitle = "Переходная характеристика:";
inline constexpr const char* settlingTimeLabel = "Время п/п:";
inline constexpr const char* settlingTimeInLabel = "Время п/п: %1 сек";
inline constexpr const char* settlingTimeInTitle = "Время п/п=%1";
inline constexpr const char* notSettledInTitle = "Время п/п - процесс не закончился";

// The calculation's errors.
inline constexpr const char* divisionByZero = "Floating point division by zero";
inline constexpr const char* invalidOperation = "Invalid floating point operation";
inline constexpr const char* overflow = "Floating point overflow";
inline constexpr const char* notANumber = "'%1' is not a valid floating point value";
inline constexpr const char* stepTooSmall = "Шаг интегрирования слишком мал для заданного времени";
inline constexpr const char* negativeStep = "Шаг интегрирования должен быть положительным";

// The analysis.
inline constexpr const char* none = "нет";
inline constexpr const char* finalValue = "Установившееся значение: %1";
inline constexpr const char* poles = "Полюса:";
inline constexpr const char* systemStable = "Система устойчива";
inline constexpr const char* systemMarginal = "Система на границе устойчивости";
inline constexpr const char* systemUnstable = "Система неустойчива";
inline constexpr const char* eulerStable = "Метод Эйлера с шагом %1 устойчив: множитель %2";
inline constexpr const char* eulerUnstable = "Метод Эйлера с шагом %1 неустойчив: множитель %2";
inline constexpr const char* largestStableStep = ", наибольший устойчивый шаг %1";
inline constexpr const char* metricsUndefined = "Показатели переходного процесса не определены: %1";
inline constexpr const char* becauseFinalValueZero = "установившееся значение равно 0";
inline constexpr const char* becauseMarginal = "система на границе устойчивости";
inline constexpr const char* becauseUnstable = "система неустойчива";
inline constexpr const char* metricsHeading = "Показатели (полоса %1 %), точное решение / Эйлер:";
inline constexpr const char* riseTime = "Время нарастания";
inline constexpr const char* settlingTime = "Время п/п";
inline constexpr const char* settlingMin = "Минимум после нарастания";
inline constexpr const char* settlingMax = "Максимум после нарастания";
inline constexpr const char* overshoot = "Перерегулирование, %";
inline constexpr const char* undershoot = "Недорегулирование, %";
inline constexpr const char* peak = "Пик";
inline constexpr const char* peakTime = "Время пика";
inline constexpr const char* runStopped = "Расчёт прерван: сравнения с методом Эйлера нет";
inline constexpr const char* largestError = "Наибольшая ошибка Эйлера: %1";
inline constexpr const char* ofFinalValue = " (%1 % от установившегося значения)";
inline constexpr const char* ofLargestValue = " (%1 % от наибольшего значения)";
inline constexpr const char* suggestedStep = "Рекомендуемый шаг: %1";
inline constexpr const char* smallestErrorAboveTolerance = "наименьшая ошибка, но больше %1 %";
inline constexpr const char* stepTooSmallForSinglePrecision =
    "шаг %1 слишком мал для одинарной точности: с большим шагом ошибка меньше";
inline constexpr const char* noSuggestedStep = "Рекомендуемый шаг не найден";

// The transfer function's dialog, and what is wrong with its text: "%1"
// is the character, counted from 1.
inline constexpr const char* transferFunctionItem = "Передаточная функция…";
inline constexpr const char* transferFunctionTitle = "Передаточная функция";
inline constexpr const char* transferFunctionPrompt = "Введите передаточную функцию W(p):";
inline constexpr const char* lowerOrderPadded =
    "Порядок дополнен до третьего: числитель и знаменатель умножены на %1";
inline constexpr const char* poleAtZero =
    "Полюс в нуле: установившегося значения нет, и расчёт остановится с ошибкой «%1»";
inline constexpr const char* expressionExpected = "Символ %1: ожидается %2, %3";
inline constexpr const char* expressionFound = "а не «%1»";
inline constexpr const char* expressionEnded = "а выражение закончилось";
inline constexpr const char* expectOperand = "число, p, s или «(»";
inline constexpr const char* expectOperatorSlashOrEnd = "знак действия, «/» или конец";
inline constexpr const char* expectOperatorOrEnd = "знак действия или конец";
inline constexpr const char* expectOperatorOrClose = "знак действия или «%1»";
inline constexpr const char* expectPower = "показатель степени 0, 1, 2 или 3";
inline constexpr const char* expectClosing = "«%1»";
inline constexpr const char* cyrillicLetter = " (русская буква: переменная — латинская p или s)";
inline constexpr const char* otherVariable = "Символ %1: переменная во всём выражении одна, %2, а не %3";
inline constexpr const char* secondSlash =
    "Символ %1: вторая дробная черта; запишите знаменатель одним выражением: %2";
inline constexpr const char* starAfterSlash =
    "Символ %1: «%2» после «/» читается двояко: всё после «/» — знаменатель, запись %3, или дробь умножается "
    "на то, что после «%2», запись %4";
inline constexpr const char* starBeforeSum =
    "Символ %1: «%2» после «/» читается двояко: всё после «/» — знаменатель, запись %3, или дробь кончается "
    "на «%2», и тогда всё выражение записывается над одним знаменателем";
inline constexpr const char* slashInParentheses = "Символ %1: дробная черта в скобках; она одна и стоит вне скобок";
inline constexpr const char* nestedTooDeeply = "Символ %1: скобки вложены слишком глубоко";
inline constexpr const char* numberTooLarge = "Символ %1: слишком большое число";
inline constexpr const char* numeratorAboveThird = "Символ %1: числитель выше третьего порядка";
inline constexpr const char* denominatorAboveThird = "Символ %1: знаменатель выше третьего порядка";
inline constexpr const char* numeratorAboveDenominator =
    "Символ %1: порядок числителя (%2) выше порядка знаменателя (%3)";
inline constexpr const char* zeroDenominator = "Символ %1: знаменатель равен нулю";
inline constexpr const char* coefficientTooLarge = "Коэффициент %2 вне диапазона одинарной точности";
inline constexpr const char* coefficientTooSmall = "Коэффициент %2 слишком мал для одинарной точности";
inline constexpr const char* afterPadding = " после дополнения порядка множителями %1";

// The pictures.
inline constexpr const char* eulerCurve = "Эйлер";
inline constexpr const char* exactCurve = "Точное решение"; // also the window's menu item that shows it
inline constexpr const char* characteristicsOfExact = "Характеристики точного решения:";
inline constexpr const char* characteristicsOfEuler = "Характеристики кривой Эйлера:";
inline constexpr const char* riseStartMark = "Нарастание 10 %: t = %1";
inline constexpr const char* riseEndMark = "Нарастание 90 %: t = %1";
inline constexpr const char* peakMark = "Пик: %1 при t = %2";
inline constexpr const char* settlingMark = "Время п/п: %1, вход в полосу";
// What the legend adds under a point's row: the rise time under the 90 %
// crossing, the overshoot under the peak, and under the settling time why
// the title's differs.
inline constexpr const char* riseTimeNote = "Время нарастания 10–90 %: %1";
inline constexpr const char* overshootNote = "Перерегулирование: %1 %";
inline constexpr const char* settlingNote = "в заголовке: последний шаг вне полосы";
// A point's short label beside its mark.
inline constexpr const char* riseStartLabel = "10 %";
inline constexpr const char* riseEndLabel = "90 %";
inline constexpr const char* peakLabel = "Пик";
inline constexpr const char* settlingLabel = "Время п/п";
// The legend's line when there is no point to mark, with one of the
// analysis's reasons or this one.
inline constexpr const char* noCharacteristics = "Характеристик нет: %1";
inline constexpr const char* becauseNotSettled = "процесс не закончился";
inline constexpr const char* settlingTimeAxis = "Время п/п, сек";
inline constexpr const char* inSeconds = "%1, сек"; // a swept time's axis: "dt, сек"
inline constexpr const char* caseSettled = "Установился";
inline constexpr const char* caseNotSettled = "Не установился";
inline constexpr const char* caseFailed = "Ошибка расчёта";
inline constexpr const char* caseUnstable = "Неустойчива";
// A response among several, named by what sets it apart: "dt = 0,01",
// "a1 = 2,5; b3 = 2"; where nothing does, by its case's number.
inline constexpr const char* cellValue = "%1 = %2";
inline constexpr const char* differencesApart = "; ";
inline constexpr const char* sweepCase = "Случай %1";
inline constexpr const char* batchLine = "Строка %1";
// The picture of many responses: its axes, the colour bar's title in a
// batch, and the note of the cases it leaves out, one part a reason.
inline constexpr const char* responseTimeAxis = "t, сек";
inline constexpr const char* responseValueAxis = "y";
inline constexpr const char* batchLineNumber = "Номер строки";
inline constexpr const char* casesLeftOut = "Не показаны: %1";
inline constexpr const char* leftOutFailed = "с ошибкой расчёта — %1";
inline constexpr const char* leftOutUnstable = "неустойчивые — %1";
inline constexpr const char* leftOutBeyondMost = "сверх первых %1 — %2";
inline constexpr const char* leftOutApart = ", ";

// The pattern with "%1", "%2", ... replaced by the values in turn; what a
// value holds is never read as a placeholder.
inline std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t n = i + 1 < pattern.size() ? std::size_t(pattern[i + 1] - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            text += values.begin()[n];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace words
