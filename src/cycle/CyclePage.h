#pragma once

#include <QWidget>

// The page "周期理论": turning moments round the cycle circle.
class CyclePage : public QWidget {
    Q_OBJECT

public:
    explicit CyclePage(QWidget* parent = nullptr);

    // Keeps exactly one of the unit and period boxes usable (every timer tick).
    void UpdateCycleInputEnabling();
    // The start-up form of that rule: only disables, after the loaded radios.
    void disableInputsAfterLoadedRadios();
};
