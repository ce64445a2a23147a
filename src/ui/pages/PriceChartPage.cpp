/*
 * Loads a market file on a worker thread, draws its bars as candles and lays the other tools'
 * lines over them. startLoad gives each read a fresh id and keeps its thread in m_workers. The
 * worker touches no widget: it posts progress and its end to the page's thread, where loadEnded
 * joins it and drops ends whose id is no longer m_load's. A current end goes through
 * showLoadResult, which may open the import preview and start a second read, and then showSeries.
 * Overlays are rebuilt from the sources whenever a series, the sources or the page's visibility
 * changes, keeping the user's check marks.
 */
#include "ui/pages/PriceChartPage.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/AppError.h"
#include "core/base/Colors.h"
#include "core/base/NumberText.h"
#include "core/prices/ImportChoices.h"
#include "ui/canvas/FigureExport.h"
#include "ui/canvas/PriceChart.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/ResultActions.h"
#include "ui/controls/Widgets.h"
#include "ui/pages/BarImportDialog.h"

namespace {

constexpr int kPanelWidth = 168;
// Item data role holding the row's index into m_overlays, which overlayToggled uses to find the
// overlay behind a check box.
constexpr int kSourceRole = Qt::UserRole;
// A load shorter than this shows no progress bar.
constexpr int kProgressDelayMs = 500;

const QString kPageName = QStringLiteral("行情图");

const QString kLoadTip = crlfLines({
    QStringLiteral("载入一个行情文件（CSV或文本）：日期（或日期和时间）、开盘、最高、最低、收盘，"),
    QStringLiteral("成交量可有可无；逗号、分号、制表符或空格分隔，表头可有可无，按列名取列。"),
    QStringLiteral("滚轮缩放，左键拖动平移，Ctrl+0 显示全部；右键K线可设为低点、高点或起始时间。"),
});

}  // namespace

// What a worker hands back: the series built and the message, or why it failed.
struct PriceChartPage::LoadResult {
    enum class End { Read, Doubt, Failed, Stopped };
    // Stopped until proven otherwise: a read that returns no file and throws nothing leaves this
    // value, and showLoadResult then shows nothing.
    End end = End::Stopped;
    std::shared_ptr<const prices::BarSeries> series;  // null when no bar was read
    prices::BarFile file;                             // its bars moved into `series`
    QString message;                                  // the load message, or the failure's text
};

// The controls come first, since buildActions uses candleChart and pricesFile.
PriceChartPage::PriceChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbsht行情图"));
    setBackground(this, colors::clMoneyGreen);
    buildControls();
    buildActions();
    m_progressDelay = new QTimer(this);
    m_progressDelay->setObjectName(QStringLiteral("loadProgressDelay"));
    m_progressDelay->setSingleShot(true);
    m_progressDelay->setInterval(kProgressDelayMs);
    connect(m_progressDelay, &QTimer::timeout, this, [this] {
        // Load ids start at 1, so 0 means that no load is running and the bar would have nothing
        // to report.
        if (m_load.id == 0) return;
        pricesProgress->show();
        cancelLoadButton->show();
    });
}

PriceChartPage::~PriceChartPage() {
    // Stopped first, then joined: each ends within a percent of its file.
    for (auto& [id, worker] : m_workers) worker.request_stop();
    // Destroying a jthread joins it, so no worker can use `this` after this line. With all stops
    // requested beforehand the workers wind down side by side, and calls still queued for the page
    // are discarded by Qt together with the object.
    m_workers.clear();
}

void PriceChartPage::buildControls() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    loadPricesButton = new QPushButton(QStringLiteral("载入行情…"), panel);
    loadPricesButton->setObjectName(QStringLiteral("loadPricesButton"));
    loadPricesButton->setToolTip(kLoadTip);
    column->addWidget(loadPricesButton);

    pricesProgress = new QProgressBar(panel);
    pricesProgress->setObjectName(QStringLiteral("pricesProgress"));
    pricesProgress->setRange(0, 100);
    // Qt replaces %p with the percentage and keeps the last % sign, so 42 reads "正在读取 42%".
    pricesProgress->setFormat(QStringLiteral("正在读取 %p%"));
    pricesProgress->hide();
    column->addWidget(pricesProgress);
    cancelLoadButton = new QPushButton(QStringLiteral("取消"), panel);
    cancelLoadButton->setObjectName(QStringLiteral("cancelLoadButton"));
    cancelLoadButton->setToolTip(QStringLiteral("停止读取，行情图保持原样。"));
    cancelLoadButton->hide();
    column->addWidget(cancelLoadButton);

    pricesFile = new QLineEdit(panel);
    // settingsRows names this field by the same string.
    pricesFile->setObjectName(QStringLiteral("pricesFile"));
    pricesFile->setReadOnly(true);
    pricesFile->setPlaceholderText(QStringLiteral("未载入行情"));
    column->addWidget(pricesFile);

    auto* caption = new QLabel(QStringLiteral("叠加（勾选显示）："), panel);
    column->addWidget(caption);
    overlayList = new QListWidget(panel);
    overlayList->setObjectName(QStringLiteral("overlayList"));
    column->addWidget(overlayList, 1);

    nearestLabel = new QLabel(panel);
    nearestLabel->setObjectName(QStringLiteral("nearestLabel"));
    nearestLabel->setWordWrap(true);
    nearestLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(nearestLabel);

    loadSummaryLabel = new QLabel(panel);
    loadSummaryLabel->setObjectName(QStringLiteral("loadSummaryLabel"));
    loadSummaryLabel->setWordWrap(true);
    loadSummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(loadSummaryLabel);

    statusLabel = new QLabel(panel);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(statusLabel);

    candleChart = new PriceChart(this);
    candleChart->setObjectName(QStringLiteral("candleChart"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(panel);
    row->addWidget(candleChart, 1);

    connect(loadPricesButton, &QPushButton::clicked, this, &PriceChartPage::loadPricesClick);
    connect(cancelLoadButton, &QPushButton::clicked, this, &PriceChartPage::cancelLoad);
    // itemChanged fires for a change of an item's data as well as for a click on its box, which is
    // why refreshOverlays blocks the list's signals while it fills it.
    connect(overlayList, &QListWidget::itemChanged, this, &PriceChartPage::overlayToggled);
    connect(candleChart, &PriceChart::pivotChosen, this, &PriceChartPage::fillPivot);
}

void PriceChartPage::buildActions() {
    loadPricesAction = new QAction(QStringLiteral("载入行情…"), this);
    loadPricesAction->setObjectName(QStringLiteral("loadPricesAction"));
    connect(loadPricesAction, &QAction::triggered, this, &PriceChartPage::loadPricesClick);
    fitAction = new QAction(QStringLiteral("显示全部"), this);
    fitAction->setObjectName(QStringLiteral("fitAction"));
    fitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // The shortcut works while the page or one of its children has the focus; for that the action
    // must also be added to the page itself, as the next line does.
    fitAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(fitAction);
    connect(fitAction, &QAction::triggered, this, &PriceChartPage::fitClick);
    pageMenu(this)->addAction(loadPricesAction);
    pageMenu(this)->addAction(fitAction);

    addResultActions(this, kPageName, [this]() -> std::optional<CsvTable> {
        // Without bars there is no last close to measure from, and back() on an empty list would
        // be undefined.
        if (!m_series || m_series->empty()) return std::nullopt;
        const prices::PriceBar& last = m_series->bars().back();
        return prices::overlayTable(m_overlays, last.close, last.moment);
    });
    addFigureActions(
        this, kPageName, [this] { return candleChart; },
        [this] {
            return legendNow(kPageName, {{QStringLiteral("行情文件"), pricesFile}});
        });
    candleChart->setMoreActions(pageMenu(this));
}

void PriceChartPage::setOverlaySources(std::vector<prices::OverlaySource> sources) {
    m_sources = std::move(sources);
    refreshOverlays();
}

// Asks the sources again and builds a new overlay list, then the rows, the chart and the nearest
// levels from it. Check marks are matched by source name: a source seen for the first time starts
// checked, one the user unchecked stays so, and one that is absent from a refresh loses its mark.
void PriceChartPage::refreshOverlays() {
    std::vector<prices::Overlay> overlays;
    for (const prices::OverlaySource& source : m_sources) {
        prices::Overlay overlay{source.name, source.colour, true, {}};
        for (const prices::Overlay& old : m_overlays)
            if (old.source == source.name) overlay.checked = old.checked;
        // A tool that cannot say what it shows draws nothing; its page reports
        // its own errors when the user computes there.
        try {
            // A source with no callback, or one that throws, keeps its row with a count of 0.
            if (source.lines) overlay.lines = source.lines();
        } catch (const std::exception&) {
            overlay.lines.clear();
        }
        overlays.push_back(std::move(overlay));
    }
    // Replaced only after the loop, which still reads the old check marks from m_overlays.
    m_overlays = std::move(overlays);

    // Unblocked, setData below would call overlayToggled while the new row has no check state yet.
    // That reads as unchecked, so the overlay's mark would be overwritten with false before
    // setCheckState reads it, and every row would end up unchecked.
    const QSignalBlocker quiet(overlayList);
    overlayList->clear();
    for (std::size_t i = 0; i < m_overlays.size(); ++i) {
        const prices::Overlay& overlay = m_overlays[i];
        auto* item = new QListWidgetItem(
            QStringLiteral("%1（%2）").arg(overlay.source).arg(overlay.lines.size()), overlayList);
        item->setData(kSourceRole, int(i));
        // These flags replace the defaults, so a row can be checked but not selected, edited or
        // dragged.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(overlay.checked ? Qt::Checked : Qt::Unchecked);
        item->setForeground(overlay.colour);
    }
    candleChart->setOverlays(m_overlays);
    showNearest();
}

// Reads back all rows instead of the changed one, so the marks agree with the list whichever item
// sent the signal.
void PriceChartPage::overlayToggled() {
    for (int row = 0; row < overlayList->count(); ++row) {
        const QListWidgetItem* item = overlayList->item(row);
        const auto index = std::size_t(item->data(kSourceRole).toInt());
        // An index past the end is ignored, so a row that matches no overlay changes nothing.
        if (index < m_overlays.size())
            m_overlays[index].checked = item->checkState() == Qt::Checked;
    }
    candleChart->setOverlays(m_overlays);
    showNearest();
}

// Takes the levels from the chart, so callers hand it the current series and overlays first. With
// no bars the label is emptied.
void PriceChartPage::showNearest() {
    if (!m_series || m_series->empty()) {
        nearestLabel->clear();
        return;
    }
    const prices::NearestLevels& nearest = candleChart->nearest();
    auto describe = [](const QString& side, const std::optional<prices::NearestLevel>& level) {
        // A side with no level still gets its line, ending in 无.
        if (!level) return QStringLiteral("%1：无").arg(side);
        return QStringLiteral("%1：%2 %3 %4（%5）")
            .arg(side, level->source, level->line.name, level->line.text,
                 prices::distanceText(level->distance));
    };
    nearestLabel->setText(
        QStringLiteral("最后收盘 %1\n").arg(formatGeneral(m_series->bars().back().close)) +
        describe(QStringLiteral("上方最近"), nearest.above) + u'\n' +
        describe(QStringLiteral("下方最近"), nearest.below));
}

// Builds the series on the calling thread, unlike loadFile, and so returns with the bars already
// drawn.
void PriceChartPage::showBars(const prices::BarFile& file, const QString& path) {
    showSeries(std::make_shared<const prices::BarSeries>(file.bars), path);
}

// Needs a non-null series, because its size is read for the status line; showBars makes one and
// showLoadResult tests for it.
void PriceChartPage::showSeries(std::shared_ptr<const prices::BarSeries> series,
                                const QString& path) {
    m_series = std::move(series);
    candleChart->setSeries(m_series);
    pricesFile->setText(path);
    pricesFile->setToolTip(path);
    // Puts the start of a long path in view rather than its end.
    pricesFile->setCursorPosition(0);
    statusLabel->setText(
        QStringLiteral("%1：%2 根K线").arg(QFileInfo(path).fileName()).arg(m_series->size()));
    // Comes last because showNearest, which it calls, reads both m_series and the chart's new
    // series.
    refreshOverlays();
}

// Uses the import choice remembered for this path, or the default one if there is none. The id 0
// is a placeholder that startLoad replaces.
void PriceChartPage::loadFile(const QString& path, bool report) {
    runGuarded(this, [&] {
        const prices::ReadChoice remembered =
            prices::rememberedChoice(prices::importChoicesPath(), path)
                .value_or(prices::ReadChoice{});
        startLoad({0, path, report, false, remembered});
    });
}

// Runs on the page's thread and returns once the worker is started. A worker leaves m_workers in
// loadEnded, which also clears a matching m_load, so the lookup by m_load.id relies on the two
// being changed together.
void PriceChartPage::startLoad(LoadRequest request) {
    // A newer load replaces the running one, whose end is then dropped.
    if (m_load.id != 0) m_workers.at(m_load.id).request_stop();
    // If load 2 starts while load 1 runs, m_load.id becomes 2. Progress and the end of load 1 then
    // fail the id comparison, and its end serves just to join the thread.
    request.id = ++m_lastLoadId;
    m_load = request;
    m_loadPending = true;
    pricesProgress->setValue(0);
    // A bar already shown for the replaced load stays and starts again at 0; otherwise the half
    // second is counted anew from this load.
    if (!pricesProgress->isVisible()) m_progressDelay->start();

    const int id = request.id;
    m_workers.emplace(
        id, std::jthread([this, id, request](std::stop_token stop) {
            // Shared, so that the result outlives the thread's function and is still there when
            // the queued loadEnded call runs.
            auto result = std::make_shared<LoadResult>();
            // Posted to the page's thread; the page outlives this thread, which it joins.
            const auto progress = [this, id](int percent) {
                QMetaObject::invokeMethod(
                    this, [this, id, percent] { loadProgressed(id, percent); },
                    Qt::QueuedConnection);
            };
            // An exception that leaves a thread's function ends the program, so errors are turned
            // into a Failed result and shown on the page's thread.
            try {
                std::optional<prices::BarFile> file =
                    prices::readBarFile(request.path, request.choice, progress, stop);
                if (file) {
                    // Made while the file still holds its bars, which are moved out below.
                    result->message = prices::loadMessage(*file);
                    result->end = file->doubt == prices::ReadDoubt::None ? LoadResult::End::Read
                                                                         : LoadResult::End::Doubt;
                    // The min/max tree is built here too, off the window's thread.
                    if (!file->bars.empty())
                        result->series =
                            std::make_shared<const prices::BarSeries>(std::move(file->bars));
                    // A moved-from vector has unspecified contents; this makes it empty before the
                    // file is handed on.
                    file->bars = {};
                    result->file = std::move(*file);
                }
            } catch (const AppError& error) {
                result->end = LoadResult::End::Failed;
                result->message = error.message();
            } catch (const std::exception& error) {
                result->end = LoadResult::End::Failed;
                result->message = QString::fromLocal8Bit(error.what());
            }
            // Posted after the progress calls, so Qt delivers it after them. The worker does not
            // touch the result again.
            QMetaObject::invokeMethod(
                this, [this, id, result] { loadEnded(id, *result); }, Qt::QueuedConnection);
        }));
}

void PriceChartPage::loadProgressed(int id, int percent) {
    if (id == m_load.id) pricesProgress->setValue(percent);
}

// Joins the worker even when its load was cancelled or replaced, as this is where such threads
// leave the map; only the current load goes on to change the page.
void PriceChartPage::loadEnded(int id, const LoadResult& result) {
    // The worker's last act was to post this: the join is immediate.
    if (const auto worker = m_workers.find(id); worker != m_workers.end()) {
        worker->second.join();
        m_workers.erase(worker);
    }
    if (id != m_load.id) return;
    // Copied and cleared before the result is shown, because showLoadResult may call startLoad.
    // With the old id still set, startLoad would look up the worker erased above and at() would
    // throw; clearing afterwards would wipe out the new load.
    const LoadRequest request = m_load;
    m_load = {};
    m_progressDelay->stop();
    pricesProgress->hide();
    cancelLoadButton->hide();
    bool again = false;
    runGuarded(this, [&] { again = showLoadResult(request, result); });
    // When the preview has started another read, the pending state runs on and loadFinished waits
    // for that read's end.
    if (!again) endLoad();
}

// Stopped and Failed leave the chart alone. A doubtful read opens the preview if the user asked
// for the load and has not been through the preview for it; otherwise what was read is shown as it
// is, as happens at start-up.
bool PriceChartPage::showLoadResult(const LoadRequest& request, const LoadResult& result) {
    switch (result.end) {
        case LoadResult::End::Stopped:
            return false;
        case LoadResult::End::Failed:
            showErrorBox(this, result.message);
            return false;
        case LoadResult::End::Doubt:
            if (request.report && !request.fromPreview) {
                QFile source(request.path);
                if (source.open(QIODevice::ReadOnly)) {
                    // The preview gets at most the first 262144 bytes, however long the file is.
                    // If the file can't be opened again, the doubtful read is shown instead.
                    BarImportDialog preview(source.read(256 * 1024), result.file, this);
                    if (preview.exec() != QDialog::Accepted) return false;
                    // fromPreview is set to true here, so a second doubtful result is shown and
                    // does not open the preview again.
                    startLoad({0, request.path, request.report, true, preview.choice()});
                    return true;
                }
            }
            break;
        case LoadResult::End::Read:
            break;
    }
    // A choice is kept only if it read the file without doubt and gave bars. Failing to store it
    // costs a message, and the bars are still drawn.
    if (request.fromPreview && result.end == LoadResult::End::Read && result.series) {
        QString reason;
        if (!prices::rememberChoice(prices::importChoicesPath(), request.path, request.choice,
                                    &reason))
            showMessage(this, QStringLiteral("无法记住此文件的导入方式：%1").arg(reason));
    }
    // A file that gave no bars leaves the old chart and path in place, but its message still
    // replaces the summary.
    if (result.series) showSeries(result.series, request.path);
    // The summary stays on the page; a load the user asked for also says it.
    loadSummaryLabel->setText(result.message);
    if (request.report) showInformation(this, result.message);
    return false;
}

void PriceChartPage::endLoad() {
    // Cleared before the signal, so a directly connected slot sees isLoading() as false and can
    // start the next load.
    m_loadPending = false;
    emit loadFinished();
}

// Does not wait for the thread: the worker stays in m_workers until its end arrives and loadEnded
// joins it. Clearing m_load makes that late end fail the id check, so loadFinished is not sent
// twice.
void PriceChartPage::cancelLoad() {
    if (m_load.id == 0) return;
    m_workers.at(m_load.id).request_stop();
    m_load = {};
    m_progressDelay->stop();
    pricesProgress->hide();
    cancelLoadButton->hide();
    endLoad();
}

void PriceChartPage::reloadLastFile() {
    const QString path = pricesFile->text();
    if (path.isEmpty()) return;
    if (!QFileInfo::exists(path)) {
        // Forgotten, so the next start does not say it again.
        pricesFile->clear();
        showMessage(this, QStringLiteral("上次载入的行情文件已不存在：%1").arg(path));
        return;
    }
    loadFile(path, false);
}

void PriceChartPage::loadPricesClick() {
    runGuarded(this, [this] {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("pricesOpenDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {QStringLiteral("行情文件 (*.csv *.txt)"), QStringLiteral("所有文件 (*)")});
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Opens in the folder of the file shown, if there is one.
        if (!pricesFile->text().isEmpty())
            dialog.setDirectory(QFileInfo(pricesFile->text()).absolutePath());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        loadFile(dialog.selectedFiles().constFirst());
    });
}

void PriceChartPage::fitClick() {
    candleChart->fit();
}

void PriceChartPage::fillPivot(prices::PivotKind kind, const prices::PriceBar& bar) {
    runGuarded(this, [&] {
        if (!m_pivotTarget) return;
        // The target writes the fields and returns their names; an empty list means that no field
        // took the value.
        const QStringList filled = m_pivotTarget(kind, bar);
        statusLabel->setText(filled.isEmpty()
                                 ? QStringLiteral("没有可填入的输入框。")
                                 : QStringLiteral("已填入（未计算）：\n") + filled.join(u'\n'));
    });
}

const SettingsSection* PriceChartPage::settingsRows() {
    // Written only once a file was loaded: the earlier program had no such page.
    static const SettingsSection section{
        u"行情图", SectionWriting::OnceSet, {{u"文件", u"pricesFile", ValueForm::Text, u"", 1}}};
    return &section;
}

void PriceChartPage::linkTools(const ToolLinks& links) {
    // Refreshes the overlays at once, so the sources must be ready to be called by now.
    setOverlaySources(links.overlays);
    setPivotTarget(links.pivots);
}
