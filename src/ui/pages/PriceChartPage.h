#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/prices/BarSeries.h"
#include "core/prices/ChartOverlay.h"
#include "core/prices/PriceBars.h"
#include "ui/pages/ToolPageInterface.h"

class PriceChart;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The page "行情图": a market's bars loaded from a file, drawn as candles with
// the levels and moments of the other tools on them. The page knows no other
// page: the window hands it the tools' results as overlay sources and takes the
// pivots a right click on a bar sets.
class PriceChartPage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    // Puts a bar's low, high or moment into the tools' fields and names the
    // fields it filled.
    using PivotTarget = std::function<QStringList(prices::PivotKind, const prices::PriceBar&)>;

    explicit PriceChartPage(QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    QWidget* widget() override { return this; }
    void linkTools(const ToolLinks& links) override;
    // The market file of the last session comes back with its page.
    void startUpFinished() override { reloadLastFile(); }
    // The tools may have computed since the chart was shown last.
    void pageShown() override { refreshOverlays(); }

    void setOverlaySources(std::vector<prices::OverlaySource> sources);
    void setPivotTarget(PivotTarget target) { m_pivotTarget = std::move(target); }
    // Asks every source for what its tool shows now, keeping the check marks.
    void refreshOverlays();

    // The bars of a file read, drawn whole.
    void showBars(const prices::BarFile& file, const QString& path);
    // Reads a file of bars and draws them; what was read is said in one
    // message, or (`report` off, at start-up) in the status line, and stays in
    // the load summary. A file the reader cannot settle opens the import
    // preview (not at start-up); its choice is remembered for the file, and
    // cancelling it leaves the page as it was.
    void loadFile(const QString& path, bool report = true);
    // Start-up: the file named in the settings, if any; a file gone since is
    // said once and forgotten.
    void reloadLastFile();

    PriceChart* candleChart = nullptr;
    QPushButton* loadPricesButton = nullptr;
    QLineEdit* pricesFile = nullptr;  // the file shown; the settings keep it
    QListWidget* overlayList = nullptr;
    QLabel* nearestLabel = nullptr;
    QLabel* statusLabel = nullptr;
    // What the last load read and skipped, kept until the next load.
    QLabel* loadSummaryLabel = nullptr;
    QAction* loadPricesAction = nullptr;
    QAction* fitAction = nullptr;

public slots:
    void loadPricesClick();
    void fitClick();

private:
    void buildControls();
    void buildActions();
    void overlayToggled();
    void showNearest();
    // A pivot chosen on the chart goes into the pivot target's fields, nothing
    // computed; the status line names them.
    void fillPivot(prices::PivotKind kind, const prices::PriceBar& bar);
    std::vector<prices::Overlay> checkedOverlays() const;
    // The bars of a file, asking the user what the reader cannot settle;
    // nullopt when the user cancels.
    std::optional<prices::BarFile> readSettled(const QString& path, bool mayAsk);

    std::vector<prices::OverlaySource> m_sources;
    std::vector<prices::Overlay> m_overlays;
    std::shared_ptr<const prices::BarSeries> m_series;
    PivotTarget m_pivotTarget;
};
