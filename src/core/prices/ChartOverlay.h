#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/DateTime.h"
#include "core/files/CsvTable.h"

namespace prices {

// One level or moment a tool shows: a price drawn across the chart, or a
// moment drawn as a vertical line. `text` is the value as the tool shows it.
struct OverlayLine {
    QString name;
    QString text;
    double price = 0;
    std::optional<DateTime> moment;  // set: a moment, else a price
    bool isMoment() const { return moment.has_value(); }
};

// A tool whose results the chart draws: its name, its colour and how to ask it
// for what it shows now (nothing before its first calculation).
struct OverlaySource {
    QString name;
    QColor colour;
    std::function<std::vector<OverlayLine>()> lines;
};

// A source's lines as asked for last, with whether the user checked it.
struct Overlay {
    QString source;
    QColor colour;
    bool checked = true;
    std::vector<OverlayLine> lines;
};

// The price line nearest the last close from above (at or above it) and from
// below, among the checked overlays.
struct NearestLevel {
    QString source;
    OverlayLine line;
    double distance = 0;  // line's price less the close
};
struct NearestLevels {
    std::optional<NearestLevel> above;
    std::optional<NearestLevel> below;
};
NearestLevels nearestLevels(const std::vector<Overlay>& overlays, double lastClose);

// The text of a price distance: signed, to the hundredth, with a point.
QString distanceText(double distance);

// The checked overlays' lines as a table of source, name, price or moment and
// distance from the last close (in price, or in days for a moment).
CsvTable overlayTable(const std::vector<Overlay>& overlays, double lastClose,
                      const DateTime& lastMoment);

// Lines from a tool's results table: the name from one column, the price read
// (with a point) from another; rows whose price is no number are left out.
std::vector<OverlayLine> priceLines(const CsvTable& table, int nameColumn, int priceColumn,
                                    const QString& namePrefix = QString());

// Lines from a table of moments written "yyyy-mm-dd hh:mm"; rows whose moment
// does not read are left out.
std::vector<OverlayLine> momentLines(const CsvTable& table, int nameColumn, int momentColumn,
                                     const QString& namePrefix = QString());

// The moments of a board's cells, named "格n" and shown as the cells show them.
std::vector<OverlayLine> cellMomentLines(const QStringList& texts,
                                         const std::vector<DateTime>& moments);

// Which pivot a right click on a bar sets.
enum class PivotKind { Low, High, Start };

}  // namespace prices
