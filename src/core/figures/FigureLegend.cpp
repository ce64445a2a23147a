/*
 * Builds the legend from its title down to the export time; an empty input list or market drops
 * its line, so the result has two to four lines.
 */
#include "core/figures/FigureLegend.h"

QStringList figureLegend(const QString& page, const LegendInputs& inputs, const QString& market,
                         const DateTime& exported) {
    QStringList lines{QStringLiteral("玄枢策 · ") + page};
    QStringList values;
    for (const auto& [name, value] : inputs) values << name + QStringLiteral("：") + value;
    if (!values.isEmpty()) lines << values.join(QStringLiteral("　"));
    if (!market.isEmpty()) lines << QStringLiteral("市场：") + market;
    lines << QStringLiteral("导出于 ") + formatDateTime(u"yyyy-mm-dd hh:mm", exported);
    return lines;
}
