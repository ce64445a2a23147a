/*
 * Turns computed level and moment rows into tables of display text. Level, distance, percent and
 * angle texts come ready made in the rows, so nothing is rounded again here. The optional parts of
 * a row pass through levelCells and momentCell, which give blanks for what is absent, so a row
 * stays as wide as its header.
 */
#include "core/squareofnine/SquareOfNineTable.h"

namespace {

QStringList levelCells(const std::optional<SquareOfNineLevel>& level) {
    // Three blanks keep the row at 2 + 3 + 3 = 8 cells once the support has ended.
    if (!level) return {QString(), QString(), QString()};
    return {level->level.text, level->distance.text, level->percent.text};
}

QString momentCell(const std::optional<DateTime>& moment) {
    return moment ? squareOfNineMomentText(*moment) : QString();
}

}  // namespace

QString squareOfNineMomentText(const DateTime& moment) {
    // The pattern ends in a blank, which separates the time from the weekday.
    return formatDateTime(u"yyyy-mm-dd hh:nn ", moment) + chineseWeekday(moment);
}

CsvTable squareOfNineLevelTable(const std::vector<SquareOfNineLevelRow>& rows,
                                const QStringList& inputs) {
    CsvTable table;
    table.caption = inputs;
    table.header = {QStringLiteral("k"),           QStringLiteral("角度"),
                    QStringLiteral("阻力位"),      QStringLiteral("阻力距离"),
                    QStringLiteral("阻力幅度(%)"), QStringLiteral("支撑位"),
                    QStringLiteral("支撑距离"),    QStringLiteral("支撑幅度(%)")};
    for (const SquareOfNineLevelRow& row : rows)
        table.rows.append(QStringList{QString::number(row.step), row.angle.text} +
                          levelCells(row.resistance) + levelCells(row.support));
    return table;
}

CsvTable squareOfNineMomentTable(const std::vector<SquareOfNineMomentRow>& rows, bool backward,
                                 const QStringList& inputs) {
    CsvTable table;
    table.caption = inputs;
    // Before the pivot only when it was asked for: a column of blanks says nothing.
    const auto side = [backward](const QString& sign) {
        QStringList header = {sign + QStringLiteral("天数"), sign + QStringLiteral("·基点之后")};
        if (backward) header.append(sign + QStringLiteral("·基点之前"));
        return header;
    };
    table.header = QStringList{QStringLiteral("k"), QStringLiteral("角度")} +
                   side(QStringLiteral("增")) + side(QStringLiteral("减"));
    for (const SquareOfNineMomentRow& row : rows) {
        QStringList cells = {QString::number(row.step), row.angle.text,
                             QString::number(row.laterDays),
                             squareOfNineMomentText(row.laterForward)};
        if (backward) cells.append(momentCell(row.laterBackward));
        // Absent once the root is 0 or less: N = 1 with steps of 180 degrees gives 1 − 1 = 0, so
        // already the first row is blank here.
        cells.append(row.earlierDays ? QString::number(*row.earlierDays) : QString());
        cells.append(momentCell(row.earlierForward));
        if (backward) cells.append(momentCell(row.earlierBackward));
        table.rows.append(cells);
    }
    return table;
}
