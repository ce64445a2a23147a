#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "core/base/DateTime.h"
#include "core/cycle/CycleCircle.h"
#include "core/prices/ChartOverlay.h"
#include "ui/pages/ToolPageInterface.h"

class DateTimePicker;
class ChartScaler;
class ComboBox;
class FigureCanvas;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The page "周期理论": turning moments round the cycle circle. The rules live in
// cycle/CycleCircle; the page builds the form's controls and writes the results.
class CyclePage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    explicit CyclePage(QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    static std::vector<OverlayOffer> overlayOffers();
    static bool takesPivot(prices::PivotKind kind) { return kind == prices::PivotKind::Start; }
    QWidget* widget() override { return this; }
    void settingsLoaded() override { disableInputsAfterLoadedRadios(); }
    void timerTick() override { UpdateCycleInputEnabling(); }
    std::vector<prices::OverlayLine> offeredLines(std::size_t) const override {
        return overlayLines();
    }
    QStringList fillPivot(const Pivot& pivot) override { return fillPivotStart(pivot.moment); }

    // Keeps exactly one of the unit and period boxes usable (every timer tick).
    void UpdateCycleInputEnabling();
    // The start-up form of that rule: only disables, after the loaded radios.
    void disableInputsAfterLoadedRadios();

    // Writes the start label and the 29 degree labels for a unit index (0..6) or
    // a period index (0..20), after applying the polygon (shape index 1..7).
    // Every moment is formed first: past 31 December 9999 it throws
    // DateRangeError and no label changes.
    void ComputeCycleCircle(int unitIndex, int periodIndex, int shapeIndex,
                            const DateTime& startMoment);
    // Shows the degree labels at the shape's corners and hides the others.
    void ApplyCycleShape(int shapeIndex);

    // The moments the labels show, for the price chart; nothing before the
    // first calculation.
    std::vector<prices::OverlayLine> overlayLines() const;
    // A start moment from the price chart into the start pickers, computing
    // nothing. Names the fields filled.
    QStringList fillPivotStart(const DateTime& moment);

    // The form's controls; the settings file reads and writes the inputs.
    QRadioButton* rb1 = nullptr;
    ComboBox* cbb1 = nullptr;
    QRadioButton* rb2 = nullptr;
    ComboBox* cbb3 = nullptr;
    QLabel* lbl61 = nullptr;
    QLabel* lbl59 = nullptr;
    ComboBox* cbb2 = nullptr;
    QLabel* lbl54 = nullptr;
    DateTimePicker* rzdtmpckr1 = nullptr;
    DateTimePicker* rzdtmpckr2 = nullptr;
    QPushButton* btn7 = nullptr;
    QGroupBox* rzgrpbx7 = nullptr;
    FigureCanvas* img3 = nullptr;
    QLabel* lbl53 = nullptr;

    QLabel* lbl67 = nullptr;
    QLabel* lbl64 = nullptr;
    QLabel* lbl60 = nullptr;
    QLabel* lbl52 = nullptr;
    QLabel* lbl57 = nullptr;
    QLabel* lbl74 = nullptr;
    QLabel* lbl45 = nullptr;
    QLabel* lbl48 = nullptr;
    QLabel* lbl75 = nullptr;
    QLabel* lbl51 = nullptr;
    QLabel* lbl73 = nullptr;
    QLabel* lbl71 = nullptr;
    QLabel* lbl58 = nullptr;
    QLabel* lbl72 = nullptr;
    QLabel* lbl47 = nullptr;
    QLabel* lbl62 = nullptr;
    QLabel* lbl49 = nullptr;
    QLabel* lbl63 = nullptr;
    QLabel* lbl65 = nullptr;
    QLabel* lbl56 = nullptr;
    QLabel* lbl76 = nullptr;
    QLabel* lbl44 = nullptr;
    QLabel* lbl55 = nullptr;
    QLabel* lbl50 = nullptr;
    QLabel* lbl66 = nullptr;
    QLabel* lbl46 = nullptr;
    QLabel* lbl68 = nullptr;
    QLabel* lbl69 = nullptr;
    QLabel* lbl70 = nullptr;

public slots:
    void btn7Click();
    void cbb2Change();

private:
    void buildInputs();
    void buildCircle();
    void writePass(const cycle::CyclePass& pass);
    void buildResultActions();
    void buildFigureActions();

    // What the labels show: the inputs of the last calculation that wrote them,
    // and the polygon applied last.
    struct Calculation {
        int unitIndex = 0;
        int periodIndex = 0;
        DateTime start;
    };
    std::optional<Calculation> m_shown;
    // Grows the circle with the window; the degree labels move through it.
    ChartScaler* m_circleScaler = nullptr;
    int m_shownShape = 1;

    // The degree labels in the model's order (increasing angle).
    std::array<QLabel*, cycle::kDegreeLabelCount> m_degreeLabels{};
};
