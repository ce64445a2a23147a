#include "core/squareofnine/SquareOfNineTable.h"

namespace {

QStringList levelCells(const std::optional<SquareOfNineLevel>& level) {
    if (!level) return {QString(), QString(), QString()};
    return {level->level.text, level->distance.text, level->percent.text};
}

QString momentCell(const std::optional<DateTime>& moment) {
    return moment ? squareOfNineMomentText(*moment) : QString();
}

}  // namespace

QString squareOfNineMomentText(const DateTime& moment) {
    return formatDateTime(u"yyyy-mm-dd hh:nn ", moment) + chineseWeekday(moment);
}

CsvTable squareOfNineLevelTable(const std::vector<SquareOfNineLevelRow>& rows) {
    CsvTable table;
    table.header = {QStringLiteral("k"),    QStringLiteral("角度"),    QStringLiteral("阻力位"),
                    QStringLiteral("距离"), QStringLiteral("幅度(%)"), QStringLiteral("支撑位"),
                    QStringLiteral("距离"), QStringLiteral("幅度(%)")};
    for (const SquareOfNineLevelRow& row : rows)
        table.rows.append(QStringList{QString::number(row.step), row.angle.text} +
                          levelCells(row.resistance) + levelCells(row.support));
    return table;
}

CsvTable squareOfNineMomentTable(const std::vector<SquareOfNineMomentRow>& rows, bool backward) {
    CsvTable table;
    // Before the pivot only when it was asked for: a column of blanks says nothing.
    const auto side = [backward](const QString& days) {
        QStringList header = {days, QStringLiteral("基点之后")};
        if (backward) header.append(QStringLiteral("基点之前"));
        return header;
    };
    table.header = QStringList{QStringLiteral("k"), QStringLiteral("角度")} +
                   side(QStringLiteral("增天数")) + side(QStringLiteral("减天数"));
    for (const SquareOfNineMomentRow& row : rows) {
        QStringList cells = {QString::number(row.step), row.angle.text,
                             QString::number(row.laterDays),
                             squareOfNineMomentText(row.laterForward)};
        if (backward) cells.append(momentCell(row.laterBackward));
        cells.append(row.earlierDays ? QString::number(*row.earlierDays) : QString());
        cells.append(momentCell(row.earlierForward));
        if (backward) cells.append(momentCell(row.earlierBackward));
        table.rows.append(cells);
    }
    return table;
}
