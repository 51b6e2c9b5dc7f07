#pragma once

// What the chart's title and the label show before any calculation.
inline constexpr const char* chartTitle = "Переходная характеристика:";
inline constexpr const char* initialLabel = "Время п/п:";
