#pragma once

#include <QWidget>

#include "core/prices/ChartOverlay.h"
#include "ui/controls/FilledBoard.h"
#include "ui/pages/ToolPageInterface.h"

class ComboBox;
class DateTimePicker;
class MarketBox;
class QAction;
class QCheckBox;
class QMenu;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The page "江恩四方形": the 13 x 13 spiral board with its price and time
// fillings. The rules live in core/square/Spiral.h and core/square/SquareFill.h; the page
// builds the controls, reads them for the models and writes the results back.
class SquarePage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    explicit SquarePage(QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    static std::vector<OverlayOffer> overlayOffers();
    static std::vector<const MarketStoreFiles*> marketLists();
    QWidget* widget() override { return this; }
    std::vector<MarketBox*> marketBoxes() const override { return {m_markets}; }
    std::vector<prices::OverlayLine> offeredLines(std::size_t) const override {
        return overlayLines();
    }

    // The board's cell number n (1 .. 169).
    QLineEdit* cell(int n) const { return m_board.cell(n); }

    // Recolours the ten Fibonacci cells after chk1; touches no other cell.
    void ApplyFibonacciHighlight();
    // Fill all 169 cells or, on a refused input, none.
    void FillPriceSquare();
    void FillTimeSquare();
    // Stores the inputs as the selected market's set; both calculations call it
    // first, before any check, so even refused inputs are kept.
    void SaveSquareSet();
    // The market box cbb4 with its list and sets.
    MarketBox* markets() const { return m_markets; }
    // What the board shows since its last filling, for the price chart: the
    // price levels of its cells as shown, or the moments of the time square.
    std::vector<prices::OverlayLine> overlayLines() const;

public slots:
    void chk1Click();
    void edt1Change();
    void btn10Click();
    void rzdtmpckr6Change();
    void rzdtmpckr7Change();
    void btn25Click();
    void cbb4Change();
    void btn9Click();
    void N1Click();

public:
    // The controls, by their form names; the settings and market sets reach
    // them here.
    QLabel* lbl77 = nullptr;
    ComboBox* cbb4 = nullptr;
    QPushButton* btn9 = nullptr;
    QLineEdit* edt3 = nullptr;
    QMenu* pm1 = nullptr;
    QAction* N1 = nullptr;
    QCheckBox* chk1 = nullptr;

    QGroupBox* rzgrpbx16 = nullptr;
    QLabel* lbl78 = nullptr;
    QLabel* lbl79 = nullptr;
    QLineEdit* edt1 = nullptr;
    QLineEdit* edt2 = nullptr;
    QPushButton* btn10 = nullptr;

    QGroupBox* rzgrpbx18 = nullptr;
    QLabel* lbl110 = nullptr;
    QLabel* lbl111 = nullptr;
    DateTimePicker* rzdtmpckr6 = nullptr;
    DateTimePicker* rzdtmpckr7 = nullptr;
    QLineEdit* edt5 = nullptr;
    ComboBox* cbb5 = nullptr;
    QPushButton* btn25 = nullptr;

    // The centre cell, number 1; the other cells are reached by number.
    QLineEdit* rdt1 = nullptr;

private:
    void buildMarketControls();
    void buildPriceInputs();
    void buildTimeInputs();
    void buildBoard();
    void buildResultActions();

    MarketBox* m_markets = nullptr;
    FilledBoard m_board;
};
