#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "core/prices/ChartOverlay.h"
#include "core/ratios/RatioCharts.h"
#include "core/ratios/RatioLevels.h"
#include "ui/pages/ToolPageInterface.h"

class QGroupBox;
class QLabel;
class QPushButton;
class FigureCanvas;
class PriceField;

// The page "波动法则": the three vibration-ratio calculators and their charts.
// Each view is a chart box (picture plus value labels) and an input box; the
// three views lie on top of each other and the buttons on the left pick one.
class RatioPage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    explicit RatioPage(QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    static std::vector<OverlayOffer> overlayOffers();
    static bool takesPivot(prices::PivotKind kind);
    static bool startUpSpeaks(const LoadedValue& loaded);
    QWidget* widget() override { return this; }
    void beforeSettingsLoaded() override { clearResultLabels(); }
    void settingsLoaded() override { recomputeFromInputs(); }
    std::vector<prices::OverlayLine> offeredLines(std::size_t offer) const override;
    QStringList fillPivot(const Pivot& pivot) override;

    // Start-up: empties the value labels, then recomputes from the loaded prices.
    void clearResultLabels();
    void recomputeFromInputs();
    // Whether recomputing from these prices (the texts of rzdt1 .. rzdt4)
    // shows any message: a price that is no number, a low above its high. A
    // page not built at start-up is built then only when it does, so its
    // messages come in their place; otherwise the recompute waits for it.
    static bool recomputeReports(const std::array<QString, 4>& rzdt1To4);

    void ShowRatioView(ratios::RatioView view);

    // The levels a view's chart shows now, for the price chart; nothing before
    // its first calculation.
    std::vector<prices::OverlayLine> overlayLines(ratios::RatioView view) const;
    // A pivot from the price chart: a low goes into both low fields (rzdt1,
    // rzdt4), a high into both high fields (rzdt2, rzdt3), computing nothing.
    // Names the fields filled.
    QStringList fillPivotPrice(prices::PivotKind kind, const QString& price);

    // Each reads its fields and writes its chart's labels. A price that is no
    // number throws the conversion error: the caller's guard reports it (and at
    // start-up ends the start-up work there).
    void ComputeLowStartLevels();
    void ComputeHighStartLevels();
    void ComputeRangeLevels();

public slots:
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();
    void btn5Click();
    void btn6Click();
    // The key handlers of the four price fields: a character they set to null
    // never reaches the field.
    void rzdt1KeyPress(QChar& key);
    void rzdt2KeyPress(QChar& key);
    void rzdt3KeyPress(QChar& key);
    void rzdt4KeyPress(QChar& key);

private:
    void buildButtons();
    void buildInputBoxes();
    void buildChart(ratios::RatioView view);
    // The levels a chart shows now; nothing while a label is empty.
    std::optional<CsvTable> shownLevels(ratios::RatioView view) const;
    void buildResultActions();
    void growChartsWithThePage();
    void buildFigureActions();
    PriceField* makePriceField(QWidget* box, const QString& name, QPoint corner,
                               const QString& text, void (RatioPage::*keyPress)(QChar&));

    template <std::size_t N>
    void showLevels(const ratios::LevelOutcome<N>& outcome, ratios::RatioView view);

    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
    QPushButton* btn3 = nullptr;

    QGroupBox* rzgrpbx2 = nullptr;
    PriceField* rzdt1 = nullptr;
    QPushButton* btn4 = nullptr;

    QGroupBox* rzgrpbx4 = nullptr;
    QLabel* lbl27 = nullptr;
    PriceField* rzdt2 = nullptr;
    QPushButton* btn5 = nullptr;

    QGroupBox* rzgrpbx6 = nullptr;
    QLabel* lbl30 = nullptr;
    PriceField* rzdt3 = nullptr;
    QLabel* lbl32 = nullptr;
    PriceField* rzdt4 = nullptr;
    QPushButton* btn6 = nullptr;

    QGroupBox* rzgrpbx1 = nullptr;
    QGroupBox* rzgrpbx3 = nullptr;
    QGroupBox* rzgrpbx5 = nullptr;
    FigureCanvas* img低位开始波动比率 = nullptr;
    FigureCanvas* img1 = nullptr;
    FigureCanvas* img2 = nullptr;
    QLabel* lbl41 = nullptr;
    QLabel* lbl42 = nullptr;
    QLabel* lbl43 = nullptr;

    // lbl1 .. lbl40 and lbl125, by chart, in the tables' order (see RatioCharts.h).
    std::array<std::vector<QLabel*>, 3> m_valueLabels;
    // The view in front: its levels are the ones copied and exported.
    ratios::RatioView m_view = ratios::RatioView::LowStart;
    // The chart whose levels were computed last, copied first.
    ratios::RatioView m_lastComputed = ratios::RatioView::LowStart;
};
