#include "core/grid9/Grid9Fill.h"

#include "core/grid9/Grid9Board.h"

namespace grid9 {

BoardTexts priceFill(const QString& startText, const QString& stepText) {
    return priceBoardFill(startText, startText, stepText, kCellCount);
}

QStringList dateCellTexts(const DateTime& start, std::int32_t intervalDays) {
    // Whole 24-hour steps: the time of day never moves the date.
    return momentTexts(kCellCount, u"YY/m/d", [&](std::int64_t step) {
        return dateCellMoment(start, intervalDays, int(step) + 1);
    });
}

DateTime dateCellMoment(const DateTime& start, std::int32_t intervalDays, int number) {
    return start.addHours(std::int64_t(number - 1) * intervalDays * 24);
}

BoardTexts dateFill(const QString& intervalText, const DateTime& start) {
    if (intervalText.isEmpty()) return BoardTexts::withMessage(kIntervalInputMessage);
    const std::optional<std::int32_t> interval = acceptedInterval(intervalText);
    if (!interval) return BoardTexts::silentStop();
    return BoardTexts::of(dateCellTexts(start, *interval));
}

QString startDateCellText(const DateTime& start) {
    return formatDateTime(u"yy/m/d ", start);
}

}  // namespace grid9
