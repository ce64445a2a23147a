#pragma once

#include <QObject>
#include <QPointF>
#include <optional>

class FigureCanvas;

// The mouse's zoom and pan of a live figure: the wheel zooms about the cursor
// (a notch by one zoom step, a finer wheel or a touchpad by its share), the
// middle button drags the figure. Its canvas owns it and lets it watch its
// events; while off, they pass on as to any widget.
class FigureZoomInput : public QObject {
public:
    explicit FigureZoomInput(FigureCanvas& canvas) : m_canvas(canvas) {}

    bool isOn() const { return m_on; }
    void setOn(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FigureCanvas& m_canvas;
    bool m_on = false;
    std::optional<QPointF> m_panFrom;  // the middle button's last point while panning
};
