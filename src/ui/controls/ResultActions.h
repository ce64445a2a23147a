#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/files/CsvTable.h"

class QAction;
class QMenu;
class QWidget;

// A page's results to take away. "复制结果" (copyResultsAction, Ctrl+Shift+C)
// puts the table on the clipboard as tab-separated text; "导出CSV…"
// (exportCsvAction) writes it to a CSV file chosen in a save dialog. Both are
// children of the page and make its context menu (pageMenu), so a right
// click on the page, its charts or the gaps of its board offers them and no
// control of the page moves. `table` gives nothing while there is no result yet; the actions
// then say so instead of handing out an empty table.
struct ResultActions {
    QAction* copy = nullptr;
    QAction* exportCsv = nullptr;
    QMenu* menu = nullptr;
};
// `copied`, when given, is what "复制结果" copies instead of `table`: several
// tables, each under its caption; empty while there is no result yet.
ResultActions addResultActions(QWidget* page, const QString& fileStem,
                               std::function<std::optional<CsvTable>()> table,
                               std::function<QList<CsvTable>()> copied = {});

// The page's context menu (pageMenu), made on first use: a right click on the
// page or on a child without a menu of its own opens it as a popup.
QMenu* pageMenu(QWidget* page);

// The save dialog of the CSV export: QFileDialog "csvSaveDialog". Nothing when
// the user cancels.
std::optional<QString> chooseCsvFile(QWidget* parent, const QString& fileStem);
