#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A results table as it leaves the workbench: a header row and the rows under
// it, every field a text exactly as the page shows it. A caption, when there
// is one, is a line before the header: the inputs the table was computed from
// or the name of the chart it lists.
struct CsvTable {
    QStringList header;
    QList<QStringList> rows;
    QStringList caption = {};
    friend bool operator==(const CsvTable&, const CsvTable&) = default;
};

// Tab-separated lines ended by LF, the form spreadsheets paste as columns. A
// field holding a tab, a line break or a quote is quoted, its quotes doubled,
// so it still pastes into one cell.
QString tabText(const CsvTable& table);
// Several tables one after another, an empty line between them.
QString tabText(const QList<CsvTable>& tables);

// The table as a CSV file: UTF-8 with a byte-order mark, so spreadsheet
// programs on Chinese systems do not take it for GBK; comma-separated, records
// ended by CR LF, and a field holding a comma, a quote or a line break quoted
// with its quotes doubled.
QByteArray csvBytes(const CsvTable& table);
