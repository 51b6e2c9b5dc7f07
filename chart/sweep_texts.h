/*
 * Russian texts of the sweep pictures: the title of the settling-time axis and a name for each
 * case outcome.
 */
#pragma once

// The words of the sweep pictures.
namespace sweepTexts {
inline constexpr const char* settlingTimeAxis = "Время п/п, сек";
inline constexpr const char* settled = "Установился";
inline constexpr const char* notSettled = "Не установился";
inline constexpr const char* failed = "Ошибка расчёта";
inline constexpr const char* unstable = "Неустойчива";
}
