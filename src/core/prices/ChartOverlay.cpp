/*
 * Turns the results of tools into lines a chart can draw, and measures those lines against the
 * last bar. priceLines, momentLines and cellMomentLines build the lines from tables or cells;
 * nearestLevels and overlayTable then read them from the checked overlays. OverlayLine::isMoment
 * decides throughout whether a line is measured in price or in days.
 */
#include "core/prices/ChartOverlay.h"

#include <QDateTime>
#include <cmath>

#include "core/base/NumberText.h"

namespace prices {

NearestLevels nearestLevels(const std::vector<Overlay>& overlays, double lastClose) {
    NearestLevels nearest;
    for (const Overlay& overlay : overlays) {
        if (!overlay.checked) continue;
        for (const OverlayLine& line : overlay.lines) {
            if (line.isMoment()) continue;
            const double distance = line.price - lastClose;
            // A level exactly at the close counts as above. Of two equally distant levels the
            // earlier one stays, since only a smaller distance replaces it.
            auto& side = distance >= 0 ? nearest.above : nearest.below;
            if (!side || std::abs(distance) < std::abs(side->distance))
                side = NearestLevel{overlay.source, line, distance};
        }
    }
    return nearest;
}

QString distanceText(double distance) {
    const QString text = FormatPriceLevel(distance);
    // A tiny positive distance can format as "0", which then gets no plus sign.
    return distance > 0 && text != u"0" ? u'+' + text : text;
}

CsvTable overlayTable(const std::vector<Overlay>& overlays, double lastClose,
                      const DateTime& lastMoment) {
    CsvTable table{{QStringLiteral("来源"), QStringLiteral("名称"), QStringLiteral("价格或时间"),
                    QStringLiteral("距最后收盘")},
                   {}};
    for (const Overlay& overlay : overlays) {
        if (!overlay.checked) continue;
        for (const OverlayLine& line : overlay.lines) {
            QString distance;
            if (line.isMoment()) {
                // Days keep their fraction and sign: a moment 36 hours after the last bar is 1.5,
                // one 12 hours before it is -0.5.
                const double days =
                    double(line.moment->ms() - lastMoment.ms()) / double(DateTime::kMsPerDay);
                distance = distanceText(days) + QStringLiteral("天");
            } else {
                distance = distanceText(line.price - lastClose);
            }
            table.rows.append({overlay.source, line.name, line.text, distance});
        }
    }
    return table;
}

std::vector<OverlayLine> priceLines(const CsvTable& table, int nameColumn, int priceColumn,
                                    const QString& namePrefix) {
    std::vector<OverlayLine> lines;
    for (const QStringList& row : table.rows) {
        // A row too short for the column yields an empty text, which fails to convert and is
        // skipped like any other non-number.
        const QString text = row.value(priceColumn).trimmed();
        bool ok = false;
        // QString::toDouble reads a point whatever the locale.
        const double price = text.toDouble(&ok);
        // The conversion also accepts "inf" and "nan", so the finite check is needed to keep them
        // off the chart.
        if (!ok || !std::isfinite(price)) continue;
        lines.push_back({namePrefix + row.value(nameColumn), text, price, std::nullopt});
    }
    return lines;
}

std::vector<OverlayLine> momentLines(const CsvTable& table, int nameColumn, int momentColumn,
                                     const QString& namePrefix) {
    std::vector<OverlayLine> lines;
    for (const QStringList& row : table.rows) {
        const QString text = row.value(momentColumn).trimmed();
        const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
        if (!read.isValid()) continue;
        // A date valid for QDateTime may still lie outside DateTime's range; that row is dropped
        // and the others are kept.
        try {
            const DateTime moment =
                DateTime::fromParts(read.date().year(), read.date().month(), read.date().day(),
                                    read.time().hour(), read.time().minute());
            // The price of 0 is only a filler, as the set moment marks the line as no price.
            lines.push_back({namePrefix + row.value(nameColumn), text, 0, moment});
        } catch (const DateRangeError&) {
        }
    }
    return lines;
}

std::vector<OverlayLine> cellMomentLines(const QStringList& texts,
                                         const std::vector<DateTime>& moments) {
    std::vector<OverlayLine> lines;
    // The moments set the number of lines; a missing text becomes empty, and names count from 1,
    // so index 0 is "格1".
    for (std::size_t i = 0; i < moments.size(); ++i)
        lines.push_back({QStringLiteral("格%1").arg(i + 1), texts.value(qsizetype(i)).trimmed(), 0,
                         moments[i]});
    return lines;
}

}  // namespace prices
