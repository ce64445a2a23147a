#pragma once

#include <QColor>
#include <QPoint>
#include <functional>

class FigureCanvas;
class QPainter;
class QRectF;
namespace drawing {
class DrawingSession;
}

// Selecting a number on a live figure: with no line tool chosen, a left click
// on the surface calls `select` with the figure point under it, which answers
// whether a number was there; a click on empty space or Esc (the surface has
// the focus after a click) calls `clear`. With a line tool chosen a click does
// what it did before.
void addFigureSelection(FigureCanvas* surface, const drawing::DrawingSession& session,
                        std::function<bool(QPoint figurePoint)> select,
                        std::function<void()> clear);

// The selection's colours: the cells on the same ray, and the turn relatives.
inline constexpr QRgb kSelectionRayColour = 0xFF0000FF;       // blue
inline constexpr QRgb kSelectionRelativeColour = 0xFFFF00FF;  // magenta

// A frame just inside a highlighted number's box on the surface, so the frames
// of neighbouring cells never cover each other.
void outlineSelection(QPainter& painter, const QRectF& box, const QColor& colour);
