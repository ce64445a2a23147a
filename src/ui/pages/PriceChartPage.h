#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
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
class QProgressBar;
class QPushButton;
class QTimer;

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
    // A load still running is stopped and its thread joined.
    ~PriceChartPage() override;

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
    // The reading and the building of the series run on a worker thread and
    // this returns at once; loadFinished says the end. The previous chart
    // stays meanwhile, a progress bar with 取消 shows after half a second, and
    // a load cancelled, failed or replaced by a newer one leaves the page as
    // it was.
    void loadFile(const QString& path, bool report = true);
    // Whether a load started by loadFile has not finished yet.
    bool isLoading() const { return m_loadPending; }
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
    // Shown while a load runs longer than half a second.
    QProgressBar* pricesProgress = nullptr;
    QPushButton* cancelLoadButton = nullptr;

public slots:
    void loadPricesClick();
    void fitClick();
    // Stops the running load; the page keeps what it showed.
    void cancelLoad();

signals:
    // A load ended: drawn, failed or cancelled; one replaced by a newer load
    // ends with that one, so each pending stretch ends once.
    void loadFinished();

private:
    void buildControls();
    void buildActions();
    void overlayToggled();
    void showNearest();
    // A pivot chosen on the chart goes into the pivot target's fields, nothing
    // computed; the status line names them.
    void fillPivot(prices::PivotKind kind, const prices::PriceBar& bar);
    std::vector<prices::Overlay> checkedOverlays() const;

    struct LoadResult;
    struct LoadRequest {
        int id = 0;  // 0: none runs
        QString path;
        bool report = true;
        bool fromPreview = false;  // the choice is the user's, to remember
        prices::ReadChoice choice;
    };
    void startLoad(LoadRequest request);
    void loadProgressed(int id, int percent);
    void loadEnded(int id, const LoadResult& result);
    // What a load's end shows; true when the import preview started another read.
    bool showLoadResult(const LoadRequest& request, const LoadResult& result);
    void endLoad();
    void showSeries(std::shared_ptr<const prices::BarSeries> series, const QString& path);

    LoadRequest m_load;
    int m_lastLoadId = 0;
    bool m_loadPending = false;
    // Workers by load; a stopped one is joined when its end arrives, or here
    // (the jthread's stop and join) when the page goes.
    std::map<int, std::jthread> m_workers;
    QTimer* m_progressDelay = nullptr;

    std::vector<prices::OverlaySource> m_sources;
    std::vector<prices::Overlay> m_overlays;
    std::shared_ptr<const prices::BarSeries> m_series;
    PivotTarget m_pivotTarget;
};
