/*
 * Gives a page a copy action and a CSV export action in a shared context menu. Both ask the page's
 * callbacks for tables at the moment they are triggered, so they hand out the current results and
 * store none. Their work runs inside runGuarded, where a failed file write ends as a thrown
 * AppError.
 */
#include "ui/controls/ResultActions.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include "core/files/TextFile.h"
#include "ui/controls/ErrorBox.h"

namespace {

const QString kNoResults = QStringLiteral("还没有计算结果，请先计算。");

}  // namespace

QMenu* pageMenu(QWidget* page) {
    const QString name = QStringLiteral("pageMenu");
    // Direct children only, so a page nested inside this one keeps its own menu even though both
    // menus have the same name.
    if (auto* menu = page->findChild<QMenu*>(name, Qt::FindDirectChildrenOnly)) return menu;
    auto* menu = new QMenu(page);
    menu->setObjectName(name);
    // A popup, as the tab strips' menu: the page goes on while it is open.
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as context object, the connection ends when the menu is destroyed.
    QObject::connect(page, &QWidget::customContextMenuRequested, menu,
                     [page, menu](QPoint at) { menu->popup(page->mapToGlobal(at)); });
    return menu;
}

std::optional<QString> chooseCsvFile(QWidget* parent, const QString& fileStem) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("csvSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("CSV 文件 (*.csv)"));
    // A name typed without an ending gets one: "prices" comes back as "prices.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(fileStem + QStringLiteral(".csv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

ResultActions addResultActions(QWidget* page, const QString& fileStem,
                               std::function<std::optional<CsvTable>()> table,
                               std::function<QList<CsvTable>()> copied) {
    ResultActions actions;
    actions.copy = new QAction(QStringLiteral("复制结果"), page);
    actions.copy->setObjectName(QStringLiteral("copyResultsAction"));
    actions.copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Only the page shown has the focus inside it, so each page copies its own.
    actions.copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actions.exportCsv = new QAction(QStringLiteral("导出CSV…"), page);
    actions.exportCsv->setObjectName(QStringLiteral("exportCsvAction"));
    // The shortcut's context is the widget the action was added to, so being in the menu alone
    // would not make the keys work across the page. The export action has no shortcut and goes
    // into the menu only.
    page->addAction(actions.copy);
    actions.menu = pageMenu(page);
    actions.menu->addAction(actions.copy);
    actions.menu->addAction(actions.exportCsv);

    QObject::connect(actions.copy, &QAction::triggered, page, [page, table, copied] {
        runGuarded(page, [&] {
            // When `copied` is given it decides alone: an empty list brings up the message, and
            // `table` is not asked as a substitute.
            if (copied) {
                const QList<CsvTable> tables = copied();
                if (tables.isEmpty()) return showMessage(page, kNoResults);
                QGuiApplication::clipboard()->setText(tabText(tables));
                return;
            }
            const std::optional<CsvTable> results = table();
            if (!results) return showMessage(page, kNoResults);
            QGuiApplication::clipboard()->setText(tabText(*results));
        });
    });
    QObject::connect(actions.exportCsv, &QAction::triggered, page, [page, table, fileStem] {
        runGuarded(page, [&] {
            // Fetched before the dialog opens, so a page without results never asks for a file
            // name, and the file gets the results as they stood at that moment.
            const std::optional<CsvTable> results = table();
            if (!results) return showMessage(page, kNoResults);
            const std::optional<QString> path = chooseCsvFile(page, fileStem);
            if (!path) return;
            QString reason;
            if (!writeFileAtomically(*path, csvBytes(*results), &reason))
                throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(*path, reason));
        });
    });
    return actions;
}
