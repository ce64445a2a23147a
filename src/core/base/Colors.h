#pragma once

#include <QColor>
#include <cstdint>

// Colours are given as TColor values $00BBGGRR, the way the workbench's colour
// tables were first written; tColor() turns one into a QColor.
using TColor = std::uint32_t;

namespace colors {

inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clTeal = 0x00808000;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clAqua = 0x00FFFF00;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clCream = 0x00F0FBFF;
inline constexpr TColor clSkyBlue = 0x00F0CAA6;
inline constexpr TColor clMoneyGreen = 0x00C0DCC0;
inline constexpr TColor clInactiveCaption = 0x00DBCDBF;
// System colours, as they look on the systems the workbench was made for.
inline constexpr TColor clWindow = clWhite;
inline constexpr TColor clWindowText = clBlack;
inline constexpr TColor clBackground = 0x00A56E3A;  // the classic desktop blue

}  // namespace colors

constexpr QRgb tColorRgb(TColor c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline QColor tColor(TColor c) {
    return QColor(tColorRgb(c));
}
