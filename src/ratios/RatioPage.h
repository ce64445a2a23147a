#pragma once

#include <QWidget>

// The page "波动法则": the three vibration-ratio calculators and their charts.
class RatioPage : public QWidget {
    Q_OBJECT

public:
    explicit RatioPage(QWidget* parent = nullptr);

    // Start-up: empties the value labels, then recomputes from the loaded prices.
    void clearResultLabels();
    void recomputeFromInputs();
};
