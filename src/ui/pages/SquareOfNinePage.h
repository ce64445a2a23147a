#pragma once

#include <QWidget>
#include <optional>

#include "core/files/CsvTable.h"
#include "core/prices/ChartOverlay.h"
#include "core/squareofnine/SquareOfNineWheel.h"
#include "ui/pages/ToolPageInterface.h"

class ComboBox;
class DateTimePicker;
class FigureCanvas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SpinEdit;

// The page "九方图": price levels and moments a number of degrees away from a
// pivot on the square of nine. The rules live in squareofnine/SquareOfNine; the
// page reads its fields, shows the model's tables and keeps the last price
// table for copying and export.
class SquareOfNinePage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    explicit SquareOfNinePage(QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    static std::vector<OverlayOffer> overlayOffers();
    static bool takesPivot(prices::PivotKind) { return true; }
    QWidget* widget() override { return this; }
    std::vector<prices::OverlayLine> offeredLines(std::size_t) const override {
        return overlayLines();
    }
    QStringList fillPivot(const Pivot& pivot) override;

    QGroupBox* sqPriceBox = nullptr;
    QLineEdit* sqPrice = nullptr;
    ComboBox* sqAngle = nullptr;
    SpinEdit* sqSteps = nullptr;
    SpinEdit* sqDecimals = nullptr;
    QPushButton* sqCompute = nullptr;
    QTableWidget* sqPriceTable = nullptr;
    QGroupBox* sqWheelBox = nullptr;
    FigureCanvas* sqWheel = nullptr;

    QGroupBox* sqTimeBox = nullptr;
    DateTimePicker* sqPivotDate = nullptr;
    DateTimePicker* sqPivotTime = nullptr;
    QLineEdit* sqDays = nullptr;
    QCheckBox* sqBackward = nullptr;
    QPushButton* sqTimeCompute = nullptr;
    QTableWidget* sqTimeTable = nullptr;
    QLabel* sqTimeEnd = nullptr;

    // The price levels the table shows, for the price chart; nothing before
    // the first calculation.
    std::vector<prices::OverlayLine> overlayLines() const;
    // Pivots from the price chart into the price or the pivot moment,
    // computing nothing. Each names the fields filled.
    QStringList fillPivotPrice(const QString& price);
    QStringList fillPivotStart(const DateTime& moment);

public slots:
    void sqComputeClick();
    void sqTimeComputeClick();

private:
    void buildPriceBox();
    void buildTimeBox();
    void buildTables();
    void buildWheel();
    void buildResultActions();
    void buildFigureActions();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The price and time tables shown last; nothing before their first calculation.
    std::optional<CsvTable> m_levels;
    std::optional<CsvTable> m_moments;
    // The wheel of those levels; an empty wheel before the first calculation.
    SquareOfNineWheel m_wheel;
};
