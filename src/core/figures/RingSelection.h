#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/figures/RingFigure.h"

// A number related to a selected one by a turn: its number and the turn in
// degrees from the selected one (+90, +180, +270 on its ring; -360 and +360 at
// the same direction one ring in and one ring out).
struct TurnRelative {
    std::int64_t n = 0;
    int degrees = 0;
    friend bool operator==(const TurnRelative&, const TurnRelative&) = default;
};

// What a number selected on a ring figure highlights: on each ring from 1 out,
// the number nearest its direction (its ray), and its turn relatives, each
// named by its turn from the selected number. A direction halfway between two
// numbers of a ring takes the clockwise one, the lower step.
class RingSelection {
public:
    enum class Role { Selected, Ray, Relative };
    struct Highlight {
        std::int64_t n = 0;
        Role role = Role::Selected;
        QString turn;  // "+90°", "−360°", "+720°"; empty for the selected number
        friend bool operator==(const Highlight&, const Highlight&) = default;
    };

    // Throws AppError for a number the figure's numbering does not know.
    RingSelection(const RingFigure& figure, std::int64_t selected);

    std::int64_t selected() const { return m_selected; }
    // The spiral's centre has no direction: it highlights only itself.
    bool hasRay() const { return m_place.ring > 0; }
    // The ray's number on a ring of the figure (1 .. lastRing).
    std::int64_t rayNumber(std::int64_t ring) const;
    // +90, +180, +270, then -360 and +360 where the figure has those rings.
    const std::vector<TurnRelative>& relatives() const { return m_relatives; }

    // The selected number, the ray's numbers on the rings from .. to (cut to
    // the figure) that are neither it nor a relative, then the relatives.
    std::vector<Highlight> highlights(std::int64_t fromRing, std::int64_t toRing) const;
    std::vector<Highlight> highlights() const { return highlights(1, m_figure.lastRing); }

    // The turn the tooltip of number n names: empty for the selected number and
    // for every number it does not highlight.
    QString turnTextOf(std::int64_t n) const;

private:
    // The number of `ring` nearest the selected direction turned by `degrees`.
    std::int64_t nearest(std::int64_t ring, int degrees) const;
    QString rayTurnText(std::int64_t ring) const;

    RingFigure m_figure;
    std::int64_t m_selected = 0;
    TurnPlace m_place;
    std::vector<TurnRelative> m_relatives;
};

// The tooltip words of a turn: "+90°", "−360°" (a true minus sign).
QString turnText(std::int64_t degrees);
