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
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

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
constexpr int kSourceRole = Qt::UserRole;

const QString kPageName = QStringLiteral("行情图");

const QString kLoadTip = crlfLines({
    QStringLiteral("载入一个行情文件（CSV或文本）：日期（或日期和时间）、开盘、最高、最低、收盘，"),
    QStringLiteral("成交量可有可无；逗号、分号、制表符或空格分隔，表头可有可无，按列名取列。"),
    QStringLiteral("滚轮缩放，左键拖动平移，Ctrl+0 显示全部；右键K线可设为低点、高点或起始时间。"),
});

}  // namespace

PriceChartPage::PriceChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbsht行情图"));
    setBackground(this, colors::clMoneyGreen);
    buildControls();
    buildActions();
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

    pricesFile = new QLineEdit(panel);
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
    fitAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(fitAction);
    connect(fitAction, &QAction::triggered, this, &PriceChartPage::fitClick);
    pageMenu(this)->addAction(loadPricesAction);
    pageMenu(this)->addAction(fitAction);

    addResultActions(this, kPageName, [this]() -> std::optional<CsvTable> {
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

void PriceChartPage::refreshOverlays() {
    std::vector<prices::Overlay> overlays;
    for (const prices::OverlaySource& source : m_sources) {
        prices::Overlay overlay{source.name, source.colour, true, {}};
        for (const prices::Overlay& old : m_overlays)
            if (old.source == source.name) overlay.checked = old.checked;
        // A tool that cannot say what it shows draws nothing; its page reports
        // its own errors when the user computes there.
        try {
            if (source.lines) overlay.lines = source.lines();
        } catch (const std::exception&) {
            overlay.lines.clear();
        }
        overlays.push_back(std::move(overlay));
    }
    m_overlays = std::move(overlays);

    const QSignalBlocker quiet(overlayList);
    overlayList->clear();
    for (std::size_t i = 0; i < m_overlays.size(); ++i) {
        const prices::Overlay& overlay = m_overlays[i];
        auto* item = new QListWidgetItem(
            QStringLiteral("%1（%2）").arg(overlay.source).arg(overlay.lines.size()), overlayList);
        item->setData(kSourceRole, int(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(overlay.checked ? Qt::Checked : Qt::Unchecked);
        item->setForeground(overlay.colour);
    }
    candleChart->setOverlays(m_overlays);
    showNearest();
}

void PriceChartPage::overlayToggled() {
    for (int row = 0; row < overlayList->count(); ++row) {
        const QListWidgetItem* item = overlayList->item(row);
        const auto index = std::size_t(item->data(kSourceRole).toInt());
        if (index < m_overlays.size())
            m_overlays[index].checked = item->checkState() == Qt::Checked;
    }
    candleChart->setOverlays(m_overlays);
    showNearest();
}

void PriceChartPage::showNearest() {
    if (!m_series || m_series->empty()) {
        nearestLabel->clear();
        return;
    }
    const prices::NearestLevels& nearest = candleChart->nearest();
    auto describe = [](const QString& side, const std::optional<prices::NearestLevel>& level) {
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

void PriceChartPage::showBars(const prices::BarFile& file, const QString& path) {
    m_series = std::make_shared<const prices::BarSeries>(file.bars);
    candleChart->setSeries(m_series);
    pricesFile->setText(path);
    pricesFile->setToolTip(path);
    pricesFile->setCursorPosition(0);
    statusLabel->setText(
        QStringLiteral("%1：%2 根K线").arg(QFileInfo(path).fileName()).arg(file.bars.size()));
    refreshOverlays();
}

std::optional<prices::BarFile> PriceChartPage::readSettled(const QString& path, bool mayAsk) {
    // The bar appears only when reading takes longer than half a second.
    QProgressDialog progress(QStringLiteral("正在读取行情…"), QString(), 0, 100, this);
    progress.setObjectName(QStringLiteral("pricesProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setValue(0);
    const auto report = [&progress](int percent) { progress.setValue(percent); };
    const QString store = prices::importChoicesPath();
    const prices::ReadChoice remembered =
        prices::rememberedChoice(store, path).value_or(prices::ReadChoice{});
    prices::BarFile file = prices::readBarFile(path, remembered, report);
    progress.reset();
    if (file.doubt == prices::ReadDoubt::None || !mayAsk) return file;

    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) return file;
    BarImportDialog preview(source.read(256 * 1024), file, this);
    if (preview.exec() != QDialog::Accepted) return std::nullopt;
    const prices::ReadChoice chosen = preview.choice();
    file = prices::readBarFile(path, chosen, report);
    progress.reset();
    QString reason;
    if (file.doubt == prices::ReadDoubt::None && !file.bars.empty() &&
        !prices::rememberChoice(store, path, chosen, &reason))
        showMessage(this, QStringLiteral("无法记住此文件的导入方式：%1").arg(reason));
    return file;
}

void PriceChartPage::loadFile(const QString& path, bool report) {
    runGuarded(this, [&] {
        const std::optional<prices::BarFile> file = readSettled(path, report);
        if (!file) return;
        if (!file->bars.empty()) showBars(*file, path);
        const QString message = prices::loadMessage(*file);
        // The summary stays on the page; a load the user asked for also says it.
        loadSummaryLabel->setText(message);
        if (report) showInformation(this, message);
    });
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
    setOverlaySources(links.overlays);
    setPivotTarget(links.pivots);
}
