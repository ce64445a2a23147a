#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Typed numbers and the text of computed levels. A typed price is held as a
// 32-bit float, as the fields always were, and every level is computed from it
// in long double (80-bit extended on x86-64), so a typed 999999.9 becomes the
// float 999999.875 and is shown as 999999.88.

// Numbers are read and written with a point whatever the environment's locale:
// nothing here consults the C library's locale.

// Decimal text -> float. Blanks around the number, a sign, one decimal point and
// an exponent are accepted; anything else, and a value beyond the largest float
// (which would be an infinity), throws AppError
// "'<text>' is not a valid floating point value". A value too small for a float
// reads as zero.
float parseSingle(const QString& text);

// Whole-number text -> 32-bit int. Leading blanks and a sign are accepted;
// anything else, a fraction included, throws AppError
// "'<text>' is not a valid integer value".
std::int32_t parseInteger(const QString& text);

// The whole number a spin field with the range minimum .. maximum reads from its
// text, held to the range: the text read as parseInteger reads it, except that a
// whole number too long for an int is still one and goes to the nearer bound.
// nullopt for a text that is no whole number ("2800.5", "1e5", "").
std::optional<int> spinFieldWholeNumber(const QString& text, int minimum, int maximum);

// The value of a spin field: its whole number, or the minimum for a text that is none.
int spinFieldValue(const QString& text, int minimum, int maximum);

// The value a calculation takes from a spin field: its whole number. A text that
// is none throws AppError "'<text>' is not a valid integer value", so the
// calculation never runs with a number the user did not type.
int checkedSpinFieldValue(const QString& text, int minimum, int maximum);

// The general number format: at most 15 significant digits, no trailing zeros,
// no decimal point for whole values, no thousands separator, "-" for negative
// values, the exponent form (1.68E15) only from 1e15 up or below 1e-5.
QString formatGeneral(long double value);

// x rounded to the nearest hundredth, halves to the even hundredth.
long double roundToHundredths(long double x);

// The text of a price level: roundToHundredths, then formatGeneral.
QString FormatPriceLevel(long double x);

// The texts of `count` price levels start + (n - 1) * step, n = 1 .. count, each
// formed in long double from the single inputs and written by FormatPriceLevel.
QStringList priceLevelTexts(float start, float step, int count);
