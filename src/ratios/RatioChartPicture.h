#pragma once

#include <QImage>
#include <QWidget>

#include "ratios/RatioCharts.h"

// The chart as a picture: its lines with their names, the hatched bands and the
// zigzag path, drawn once into an image the size of the chart box.
QImage drawRatioChart(const ratios::RatioChart& chart);

// A picture control: shows its image stretched to the widget.
class RatioChartPicture : public QWidget {
    Q_OBJECT

public:
    RatioChartPicture(const ratios::RatioChart& chart, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
