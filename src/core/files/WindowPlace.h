#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class ProfileDocument;

// Where the main window opens. The rule is geometry only, so it is proven
// without a display: screens are given by their available areas (without
// panels), in the desktop's coordinates, the primary screen first.
//
// - First start (nothing stored): centred on the screen that holds the mouse.
//   The designed place "left 320, top 154" put the window about the middle of
//   the screen it was designed on; on other screens it is off centre, and at
//   scale 2 on a 1600 x 1000 screen partly off it. Centring keeps what it was
//   for on any screen; the designed place stays for when no screen is known.
// - Later starts: where the window was closed, moved fully onto the screen
//   that holds most of it, or onto the nearest screen when that place is on
//   none any more (a screen unplugged, a smaller resolution, another scale).
// - A window larger than its screen keeps its top-left corner, and so its
//   title bar, on the screen.
inline constexpr QPoint kDesignedWindowPlace{320, 154};

// The top-left corner of the window's frame of size `frame`.
QPoint windowPlace(QSize frame, std::optional<QPoint> stored, const QList<QRect>& screens,
                   QPoint mouse);

// The place the window was closed at, kept in the settings file in a section of
// its own, "[窗口]" with "左" and "上" (the frame's top-left corner), after the
// pages' sections. A place that is missing or not two whole numbers of a
// plausible size reads as none: the window then opens as at its first start.
std::optional<QPoint> storedWindowPlace(const ProfileDocument& settings);
void storeWindowPlace(ProfileDocument& settings, QPoint place);
