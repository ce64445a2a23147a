/*
 * Covers the reading of stored dates and times into DateTime and the error for text that cannot be
 * read. Accepted forms are compared with moments built from parts; refused ones must quote the
 * text as it was given.
 */
#include <gtest/gtest.h>

#include "core/base/DateTimeText.h"
#include "support/Moments.h"
#include "support/Printers.h"

namespace {

TEST(DateTimeText, ReadsTheStoredForms) {
    EXPECT_EQ(parseDate("2017/3/21 "), at(2017, 3, 21));
    EXPECT_EQ(parseDate("2017/02/04"), at(2017, 2, 4));
    // A time without a date lands on day zero, 30 December 1899, so midnight equals the default
    // DateTime.
    EXPECT_EQ(parseTime("0:00:00"), at(1899, 12, 30));
    EXPECT_EQ(parseTime("18:46:27"), at(1899, 12, 30, 18, 46, 27));
    EXPECT_EQ(parseTime("9:30"), at(1899, 12, 30, 9, 30));
    EXPECT_EQ(parseDateTime("2017/2/4 "), at(2017, 2, 4));
    EXPECT_EQ(parseDateTime("2017/2/4 18:46:27"), at(2017, 2, 4, 18, 46, 27));
}

TEST(DateTimeText, TextThatIsNoDateNamesItselfInTheError) {
    struct Row {
        const char* text;
        DateTime (*parse)(const QString&);
        const char* message;
    };
    // Both syntax and calendar are checked: dashes are refused as separators, and 2017/2/30 has
    // the right form but is no day. Empty text still shows its quotes.
    const Row rows[] = {
        {"2017-3-21", parseDate, "'2017-3-21' is not a valid date"},
        {"2017/2/30", parseDate, "'2017/2/30' is not a valid date"},
        {"", parseDate, "'' is not a valid date"},
        {"24:00:00", parseTime, "'24:00:00' is not a valid time"},
        {"abc", parseTime, "'abc' is not a valid time"},
        {"2017/2/4 25:00", parseDateTime, "'2017/2/4 25:00' is not a valid date and time"},
        {"x2017/2/4", parseDateTime, "'x2017/2/4' is not a valid date and time"},
    };
    for (const Row& r : rows) {
        try {
            r.parse(QString::fromUtf8(r.text));
            ADD_FAILURE() << "accepted " << r.text;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.message));
        }
    }
}

}  // namespace
