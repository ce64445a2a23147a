/*
 * Lists a numbered board cell by cell under a fixed header, asking placeOf for each position, so
 * the layout stays with the caller; no texts give a header alone.
 */
#include "core/figures/BoardTable.h"

CsvTable boardTable(const QStringList& texts,
                    const std::function<BoardPlace(int number)>& placeOf) {
    CsvTable table{{QStringLiteral("序号"), QStringLiteral("行"), QStringLiteral("列"),
                    QStringLiteral("数值")},
                   {}};
    for (int number = 1; number <= texts.size(); ++number) {
        const BoardPlace place = placeOf(number);
        table.rows.append({QString::number(number), QString::number(place.row),
                           QString::number(place.column), texts[number - 1]});
    }
    return table;
}
