#pragma once

// The three vibration-ratio calculators. A typed price is held as a 32-bit
// float, as the fields always held it; every level is formed from it in long
// double and written by FormatPriceLevel.

#include <QChar>
#include <QString>
#include <array>
#include <cstddef>

#include "core/base/Outcome.h"

namespace ratios {

inline constexpr std::size_t kLowStartCount = 14;   // L, then 1.25 L .. 6 L
inline constexpr std::size_t kHighStartCount = 14;  // H, then 0.25 H .. 3 H
inline constexpr std::size_t kRangeCount = 11;      // high, low, then 1/8 R .. 7/8 R

template <std::size_t N>
using LevelTexts = std::array<QString, N>;

// Level texts in the order the labels are written: L, 1.25, 1.5, 1.5, 1.75, 2,
// 2.25, 2.5, 2.75, 3, 3, 4, 5, 6 times L (1.5 L and 3 L are shown twice).
LevelTexts<kLowStartCount> lowStartLevels(float low);
// H, then 0.25, 0.33, 0.5, 0.67, 0.75, 1.25, 1.33, 1.5, 1.67, 1.75, 2, 2.5, 3 times H.
LevelTexts<kHighStartCount> highStartLevels(float high);
// High, low, then low + f * (high - low) for f = 0.125, 0.25, 0.375, 1/3, 0.5,
// 0.625, 0.667, 0.75, 0.875.
LevelTexts<kRangeCount> rangeLevels(float high, float low);

// What a calculator makes of the typed prices: a message to show, the level
// texts to write, or neither (a price out of range stops silently).
template <std::size_t N>
using LevelOutcome = Outcome<LevelTexts<N>>;

inline const QString kLowAboveHighMessage = QStringLiteral("低点价格不能高于高点价格，请重新输入");

// These read the typed texts; a text that is no number throws the conversion
// error (AppError), so the caller's guard reports it.
LevelOutcome<kLowStartCount> lowStartFromText(const QString& lowText);
LevelOutcome<kHighStartCount> highStartFromText(const QString& highText);
LevelOutcome<kRangeCount> rangeFromText(const QString& highText, const QString& lowText);

// Whether a typed character may reach a price field: backspace, carriage
// return, the control character 16, the point and the digits. Several points
// pass; the conversion then reports them.
bool PriceKeyFilter(QChar typed);

}  // namespace ratios
