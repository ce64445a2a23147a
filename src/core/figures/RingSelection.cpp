/*
 * Works out which numbers of a ring figure a selected number highlights and the turn each one is
 * named by. The constructor places the selected number and fixes its turn relatives; rays and
 * tooltips are worked out on demand from that place. Ray numbers and relatives all come from
 * nearest(), in whole ring steps, so the highlights and the tooltips agree on every number.
 */
#include "core/figures/RingSelection.h"

#include <QChar>
#include <algorithm>
#include <cstdlib>

#include "core/base/AppError.h"

namespace {

// Steps times rings reach 10^19 on the rings the numberings allow.
__extension__ using Wide = __int128;

// The whole number nearest a / b (b > 0); an exact half goes down.
std::int64_t nearestHalfDown(Wide a, Wide b) {
    // ceil(a / b - 1/2) = ceil((2a - b) / 2b); division truncates towards zero,
    // which is the ceiling for a negative quotient.
    const Wide top = 2 * a - b;
    const Wide bottom = 2 * b;
    // 5 / 2 gives top 8 and bottom 4, so exactly 2: the half went down. 7 / 4 gives 10 and 8,
    // quotient 1 with a remainder, so 2.
    const Wide quotient = top / bottom;
    return std::int64_t(top % bottom > 0 ? quotient + 1 : quotient);
}

}  // namespace

RingSelection::RingSelection(const RingFigure& figure, std::int64_t selected)
    : m_figure(figure), m_selected(selected), m_place(figure.placeOf(selected)) {
    // Ring 0 must stop here: nearest() divides by the selected ring.
    if (!hasRay()) return;
    for (const int turn : {90, 180, 270})
        m_relatives.push_back({nearest(m_place.ring, turn), turn});
    // Ring 1 gets no inward relative, as the centre has no direction.
    if (m_place.ring > 1) m_relatives.push_back({rayNumber(m_place.ring - 1), -360});
    if (m_place.ring < m_figure.lastRing) m_relatives.push_back({rayNumber(m_place.ring + 1), 360});
}

std::int64_t RingSelection::nearest(std::int64_t ring, int degrees) const {
    // On `ring` the selected direction lies step · ring / selected ring steps
    // round, and a turn of d degrees stepsPerRing · ring · d / 360 steps further.
    const std::int64_t r = m_place.ring;
    const std::int64_t count = m_figure.stepsPerRing * ring;
    // With 8 steps a ring, step 3 of ring 2 lies at 1.5 on ring 1 and takes step 1; turned by 90
    // degrees on its own ring it takes step 7.
    const std::int64_t steps =
        nearestHalfDown(Wide(360) * m_place.step * ring + Wide(count) * r * degrees, Wide(360) * r);
    // Rounding or a turn can reach a full round, which is step 0 again.
    return m_figure.numberAt({ring, steps % count});
}

std::int64_t RingSelection::rayNumber(std::int64_t ring) const {
    if (!hasRay() || ring < 1 || ring > m_figure.lastRing)
        throw AppError(
            QStringLiteral("number %1 has no ray cell on ring %2").arg(m_selected).arg(ring));
    return nearest(ring, 0);
}

QString RingSelection::rayTurnText(std::int64_t ring) const {
    return turnText(360 * (ring - m_place.ring));
}

std::vector<RingSelection::Highlight> RingSelection::highlights(std::int64_t fromRing,
                                                                std::int64_t toRing) const {
    std::vector<Highlight> marks{{m_selected, Role::Selected, {}}};
    if (!hasRay()) return marks;
    const auto isRelative = [this](std::int64_t n) {
        return std::ranges::any_of(m_relatives,
                                   [n](const TurnRelative& relative) { return relative.n == n; });
    };
    const std::int64_t last = std::min(toRing, m_figure.lastRing);
    for (std::int64_t ring = std::max<std::int64_t>(fromRing, 1); ring <= last; ++ring) {
        const std::int64_t n = rayNumber(ring);
        // The ray also passes through the selected number and the relatives one ring in and out;
        // they are skipped here so that they keep their own roles.
        if (n != m_selected && !isRelative(n)) marks.push_back({n, Role::Ray, rayTurnText(ring)});
    }
    for (const TurnRelative& relative : m_relatives)
        marks.push_back({relative.n, Role::Relative, turnText(relative.degrees)});
    return marks;
}

QString RingSelection::turnTextOf(std::int64_t n) const {
    if (n == m_selected || !hasRay()) return {};
    for (const TurnRelative& relative : m_relatives)
        if (relative.n == n) return turnText(relative.degrees);
    const TurnPlace at = m_figure.placeOf(n);
    // The ring is checked first because rayNumber throws outside the figure.
    if (at.ring < 1 || at.ring > m_figure.lastRing || rayNumber(at.ring) != n) return {};
    return rayTurnText(at.ring);
}

QString turnText(std::int64_t degrees) {
    const QChar sign = degrees < 0 ? QChar(0x2212) : QChar(u'+');
    return sign + QString::number(std::abs(degrees)) + QChar(0x00B0);
}
