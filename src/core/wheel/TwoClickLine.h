#pragma once

#include <QLine>
#include <QPoint>
#include <optional>

namespace wheel {

// The two-click red line of the wheel surface: while the line mode is on,
// presses pair up, the first recording a start point and the second giving
// the segment to draw. A start recorded before the mode was turned off stays
// pending and is completed by the next press after it is turned on again.
class TwoClickLine {
public:
    void setLineMode(bool on) { m_lineMode = on; }
    bool lineMode() const { return m_lineMode; }
    bool startPending() const { return m_pending; }

    // A press at `point`: the segment to draw on the second press of a pair.
    std::optional<QLine> press(QPoint point);

private:
    bool m_lineMode = false;
    bool m_pending = false;
    QPoint m_start;
};

}  // namespace wheel
