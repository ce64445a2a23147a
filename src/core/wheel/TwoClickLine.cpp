/*
 * Pairs presses into line segments, with m_pending telling whether a press starts or ends one.
 */
#include "core/wheel/TwoClickLine.h"

namespace wheel {

std::optional<QLine> TwoClickLine::press(QPoint point) {
    if (!m_lineMode) return std::nullopt;
    m_pending = !m_pending;
    if (m_pending) {
        m_start = point;
        return std::nullopt;
    }
    return QLine(m_start, point);
}

}  // namespace wheel
