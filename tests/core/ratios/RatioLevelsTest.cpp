/*
 * Checks the three price calculators, from typed text to formatted levels, and the filter for
 * typed keys. A FromText function first turns the text into numbers, raising an error if that
 * fails, then yields an outcome holding either level texts, a message, or neither when a price is
 * silently ignored. The Levels functions take single-precision prices directly and return the
 * texts in a fixed order that callers index by position.
 */
#include "core/ratios/RatioLevels.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/base/Hints.h"
#include "support/Errors.h"
#include "support/Printers.h"

namespace {

using namespace ratios;

template <std::size_t N>
QStringList listOf(const LevelTexts<N>& texts) {
    return QStringList(texts.begin(), texts.end());
}

// One worked example: the text as typed and the full list of levels in the calculator's own order,
// which is not sorted and may repeat a value.
struct LevelRow {
    const char* name;
    QStringList typed;  // one price, or high and low
    QStringList expected;
};

TEST(LowStartLevels, WorkedExamplesAndPrecision) {
    const std::vector<LevelRow> rows = {
        {"L = 10",
         {"10"},
         {"10", "12.5", "15", "15", "17.5", "20", "22.5", "25", "27.5", "30", "30", "40", "50",
          "60"}},
        {"the single 1234.56 gives 1543.2 for 1.25 L",
         {"1234.56"},
         {"1234.56", "1543.2", "1851.84", "1851.84", "2160.48", "2469.12", "2777.76", "3086.4",
          "3395.04", "3703.68", "3703.68", "4938.24", "6172.8", "7407.36"}},
        {"9999.99 is accepted",
         {"9999.99"},
         {"9999.99", "12499.99", "14999.99", "14999.99", "17499.98", "19999.98", "22499.98",
          "24999.98", "27499.97", "29999.97", "29999.97", "39999.96", "49999.95", "59999.94"}},
    };
    for (const LevelRow& row : rows) {
        const auto outcome = lowStartFromText(row.typed[0]);
        EXPECT_TRUE(outcome.message.isEmpty()) << row.name;
        // values is dereferenced below, so a row without levels must end the test here.
        ASSERT_TRUE(outcome.hasValues()) << row.name;
        EXPECT_EQ(listOf(*outcome.values), row.expected) << row.name;
    }
}

TEST(LowStartLevels, LevelsComeFromTheSingleNotFromTheTypedDecimal) {
    // 0.18 as a single lies just above 0.18, so 1.25 L = 0.225000008 rounds up;
    // 0.02 lies just below, so 0.0249999994 rounds down.
    EXPECT_EQ(lowStartLevels(0.18f)[1], "0.23");
    EXPECT_EQ(lowStartLevels(0.02f)[1], "0.02");
}

TEST(HighStartLevels, WorkedExampleAndDecimalRatios) {
    // The entered price comes first and the ratios follow from 0.25 up, so the list starts 10, 2.5
    // rather than rising throughout.
    EXPECT_EQ(listOf(highStartLevels(10.0f)),
              QStringList({"10", "2.5", "3.3", "5", "6.7", "7.5", "12.5", "13.3", "15", "16.7",
                           "17.5", "20", "25", "30"}));
    // 0.33, 0.67, 1.33 and 1.67 are decimals: thirds would show 33.33, 66.67, 133.33, 166.67.
    const auto texts = highStartLevels(100.0f);
    EXPECT_EQ(texts[2], "33");
    EXPECT_EQ(texts[4], "67");
    EXPECT_EQ(texts[7], "133");
    EXPECT_EQ(texts[9], "167");
}

TEST(HighStartLevels, HalfCentTiesGoToTheEvenHundredth) {
    // 0.5 is exact as a single, so 0.125 and 0.375 are true ties. Rounding half up would give 0.13
    // for the first, while the second is 0.38 either way.
    const auto texts = highStartLevels(0.5f);
    EXPECT_EQ(texts[1], "0.12") << "0.25 H = 0.125";
    EXPECT_EQ(texts[5], "0.38") << "0.75 H = 0.375";
}

TEST(RangeLevels, WorkedExampleAndTheOneExactThird) {
    EXPECT_EQ(listOf(*rangeFromText("20", "10").values),
              QStringList({"20", "10", "11.25", "12.5", "13.75", "13.33", "15", "16.25", "16.67",
                           "17.5", "18.75"}));
    // R = 100: 1/3 R is a true third, 2/3 R is 0.667 R.
    const auto texts = rangeLevels(100.5f, 0.5f);
    EXPECT_EQ(texts[5], "33.83");
    EXPECT_EQ(texts[8], "67.2");
}

// One input and its outcome. An empty message with levels false is the silent case: the price is
// ignored and the user is told nothing.
struct CheckRow {
    const char* name;
    QString high;  // the one price for the single-price calculators
    QString low;
    QString message;  // empty: no message
    bool levels;      // level texts come out
};

// A template because the outcomes of the calculators differ in type; only message and hasValues
// are needed here.
template <typename Outcome>
void expectOutcome(const CheckRow& row, const Outcome& outcome) {
    EXPECT_EQ(outcome.message, row.message) << row.name;
    EXPECT_EQ(outcome.hasValues(), row.levels) << row.name;
}

TEST(PriceChecks, SinglePriceCalculators) {
    const std::vector<CheckRow> rows = {
        {"empty field", "", "", kPriceInputMessage, false},
        {"zero is ignored", "0", "", "", false},
        {"10000 is ignored", "10000", "", "", false},
        {"a negative price is ignored", "-5", "", "", false},
        {"just below 10000", "9999.99", "", "", true},
        {"a small price", "0.01", "", "", true},
    };
    for (const CheckRow& row : rows) {
        // Both single-price calculators must treat a row alike, so the same rows run through each;
        // low stays empty and is not read.
        expectOutcome(row, lowStartFromText(row.high));
        expectOutcome(row, highStartFromText(row.high));
    }
}

TEST(PriceChecks, RangeCalculator) {
    // An empty field is reported, an out-of-range price is ignored, and only then are the two
    // compared. High 0 with low 20 would otherwise raise the order message. Equal prices count as
    // wrong order, since the range would be zero.
    const std::vector<CheckRow> rows = {
        {"high empty", "", "10", kPriceInputMessage, false},
        {"low empty", "20", "", kPriceInputMessage, false},
        {"high equal to low", "10", "10", kLowAboveHighMessage, false},
        {"high below low", "10", "20", kLowAboveHighMessage, false},
        {"out of range before the order check", "0", "20", "", false},
        {"low out of range", "20", "10000", "", false},
        {"high just above low", "10.01", "10", "", true},
    };
    for (const CheckRow& row : rows) expectOutcome(row, rangeFromText(row.high, row.low));
}

TEST(PriceChecks, TextThatIsNoNumberRaisesTheConversionError) {
    // A malformed number is neither ignored nor turned into an outcome message: the conversion
    // throws, and errorOf hands back the error's text.
    EXPECT_EQ(errorOf([] { lowStartFromText("1..2"); }),
              "'1..2' is not a valid floating point value");
    EXPECT_EQ(errorOf([] { highStartFromText("."); }), "'.' is not a valid floating point value");
    // The high is read first; a bad low is reported when the high is good.
    EXPECT_EQ(errorOf([] { rangeFromText("2..", "x."); }),
              "'2..' is not a valid floating point value");
    EXPECT_EQ(errorOf([] { rangeFromText("20", "1.0.0"); }),
              "'1.0.0' is not a valid floating point value");
}

TEST(PriceKeyFilter, LetsThroughOnlyDigitsPointAndThreeControlCharacters) {
    // Codes 8 and 13 are backspace and carriage return, which must pass for the field to stay
    // usable.
    for (char16_t c : {u'0', u'5', u'9', u'.', char16_t(8), char16_t(13), char16_t(16)})
        EXPECT_TRUE(PriceKeyFilter(QChar(c))) << int(c);
    // The slash and colon are the ASCII neighbours of 0 and 9 and so test the edges of the digit
    // range. The full-width 1 is a digit to Unicode, so a test by QChar::isDigit would let it
    // through.
    for (char16_t c : {u'a', u'e', u'E', u'-', u'+', u',', u' ', u'/', u':', char16_t(9),
                       char16_t(27), char16_t(127), u'\uFF11' /* full-width 1 */, u'。'})
        EXPECT_FALSE(PriceKeyFilter(QChar(c))) << int(c);
}

}  // namespace
