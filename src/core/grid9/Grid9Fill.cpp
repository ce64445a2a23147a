/*
 * Fills the nine-by-nine board through the shared board helpers, handing them kCellCount as the
 * number of cells. The date route settles the typed interval before any cell is formed.
 */
#include "core/grid9/Grid9Fill.h"

#include "core/grid9/Grid9Board.h"

namespace grid9 {

BoardOutcome priceFill(const QString& startText, const QString& stepText) {
    return priceBoardFill(startText, startText, stepText, kCellCount);
}

BoardFilling dateCells(const DateTime& start, std::int32_t intervalDays) {
    // Whole 24-hour steps: the time of day never moves the date.
    return momentFilling(kCellCount, u"YY/m/d", [&](std::int64_t step) {
        // step is 64-bit, so the whole product is too. An interval of 7 gives 336 hours at step 2,
        // which is 14 days.
        return start.addHours(step * intervalDays * 24);
    });
}

BoardOutcome dateFill(const QString& intervalText, const DateTime& start) {
    if (intervalText.isEmpty()) return BoardOutcome::withMessage(kIntervalInputMessage);
    const std::optional<std::int32_t> interval = acceptedInterval(intervalText);
    if (!interval) return BoardOutcome::silentStop();
    return BoardOutcome::of(dateCells(start, *interval));
}

QString startDateCellText(const DateTime& start) {
    return formatDateTime(u"yy/m/d ", start);
}

}  // namespace grid9
