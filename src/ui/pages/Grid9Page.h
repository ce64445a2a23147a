#pragma once

#include <QWidget>

#include "core/prices/ChartOverlay.h"
#include "ui/controls/FilledBoard.h"
#include "ui/pages/ToolPageInterface.h"

class ComboBox;
class DateTimePicker;
class FigureCanvas;
class MarketBox;
class QAction;
class QMenu;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace drawing {
class DrawingSession;
}

// The page "九九格": the nine-by-nine board with its price and time fillings.
// The handlers read the inputs, let the fillings of Grid9Fill.h decide, and
// write what they return; the board's names, places and colours come from
// Grid9Board.h.
class Grid9Page : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    // The picture img8 under the cells takes the line tools' strokes, with the
    // tool, colour and width of `session` chosen last on another page.
    explicit Grid9Page(drawing::DrawingSession& session, QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static std::vector<OverlayOffer> overlayOffers();
    static std::vector<const MarketStoreFiles*> marketLists();
    QWidget* widget() override { return this; }
    std::vector<MarketBox*> marketBoxes() const override { return {m_priceMarkets, m_timeMarkets}; }
    std::vector<prices::OverlayLine> offeredLines(std::size_t) const override {
        return overlayLines();
    }

    // Cell `number` (1-81) of the board.
    QLineEdit* cell(int number) const { return m_board.cell(number); }

    void ComputeGridPrices();
    void ComputeGridDates();

    // The inputs are stored as the market's set before they are checked.
    void SaveGridPriceSet();
    void SaveGridTimeSet();

    MarketBox* priceMarkets() const { return m_priceMarkets; }
    // What the board shows since its last filling, for the price chart: the
    // price levels of its cells as shown, or the moments of the time grid.
    std::vector<prices::OverlayLine> overlayLines() const;
    MarketBox* timeMarkets() const { return m_timeMarkets; }

public slots:
    // Price grid: store the inputs as the market's set, then fill the board.
    void btn14Click();
    // Mirrors the typed start price, unparsed, in the start cell.
    void edt7Change();
    // Time grid: store the inputs as the market's set, then fill the board.
    void btn16Click();
    // Shows a start date the user picked in the start cell.
    void rzdtmpckr3Change();

    // Market boxes: picking a market loads its set; add and delete.
    void cbb6Change();
    void btn15Click();
    void MenuItem1Click();
    void cbb7Change();
    void btn17Click();
    void MenuItem2Click();

private:
    void buildPriceInputs();
    void buildTimeInputs();
    void buildBoard(drawing::DrawingSession& session);
    void buildResultActions();

    QGroupBox* rzgrpbx10 = nullptr;
    QLabel* lbl83 = nullptr;
    ComboBox* cbb6 = nullptr;
    QPushButton* btn15 = nullptr;
    QLineEdit* edt9 = nullptr;
    QMenu* pm2 = nullptr;
    QAction* MenuItem1 = nullptr;
    QLabel* lbl84 = nullptr;
    QLineEdit* edt7 = nullptr;
    QLabel* lbl85 = nullptr;
    QLineEdit* edt8 = nullptr;
    QPushButton* btn14 = nullptr;

    QGroupBox* rzgrpbx11 = nullptr;
    QLabel* lbl86 = nullptr;
    ComboBox* cbb7 = nullptr;
    QPushButton* btn17 = nullptr;
    QLineEdit* edt12 = nullptr;
    QMenu* pm3 = nullptr;
    QAction* MenuItem2 = nullptr;
    QLabel* lbl87 = nullptr;
    DateTimePicker* rzdtmpckr3 = nullptr;
    QLabel* lbl88 = nullptr;
    QLineEdit* edt11 = nullptr;
    QLabel* lbl89 = nullptr;
    QPushButton* btn16 = nullptr;

    QGroupBox* rzgrpbx9 = nullptr;
    FigureCanvas* img8 = nullptr;
    // The 81 cells rzdt189 .. rzdt246; their names are in the board's table.
    FilledBoard m_board;
    MarketBox* m_priceMarkets = nullptr;
    MarketBox* m_timeMarkets = nullptr;
};
