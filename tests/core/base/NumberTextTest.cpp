/*
 * Checks the way from typed text to numbers and back to text. parseSingle and parseInteger either
 * return a value or throw an AppError quoting the input, and the spin field functions hold whole
 * numbers to a range. FormatPriceLevel, formatGeneral and priceLevelTexts write numbers with a
 * decimal point and without trailing zeros. A fixture repeats part of this under a C locale with a
 * decimal comma, which must change nothing in either direction.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <functional>
#include <optional>
#include <string>

#include "support/Printers.h"

#include "core/base/AppError.h"
#include "core/base/DateTimeText.h"
#include "core/base/NumberText.h"
#include "support/Errors.h"

namespace {

TEST(NumberText, TypedPricesBecomeSingles) {
    struct Row {
        const char* text;
        float expected;
    };
    // Near one million, neighbouring floats are 0.0625 apart. 999999.9 therefore becomes
    // 999999.875, and 999999.99 is nearer to 1000000 than to 999999.9375.
    for (const Row r :
         {Row{"10.00", 10.0f}, Row{"999999.9", 999999.875f}, Row{"999999.99", 1000000.0f},
          Row{" 12.5 ", 12.5f}, Row{".5", 0.5f}, Row{"5.", 5.0f}, Row{"-10", -10.0f},
          Row{"1e3", 1000.0f}, Row{"+2.5E-1", 0.25f}})
        EXPECT_EQ(parseSingle(QString::fromLatin1(r.text)), r.expected) << r.text;
}

TEST(NumberText, TextThatIsNoNumberNamesItselfInTheError) {
    // The text must be a number from end to end: "12a" is not read as 12, nor "1e" as 1. A comma
    // is no decimal point, and a blank may not follow the sign.
    for (const char* text : {"", ".", "1..2", "1.2.3", "abc", "12a", "1,5", "e5", "1e", "- 1"}) {
        try {
            parseSingle(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value")
                                       .arg(QString::fromLatin1(text)));
        }
    }
}

TEST(NumberText, WholeNumbers) {
    EXPECT_EQ(parseInteger("10"), 10);
    EXPECT_EQ(parseInteger("-10"), -10);
    EXPECT_EQ(parseInteger(" 999999"), 999999);
    EXPECT_EQ(parseInteger("2147483647"), 2147483647);
    EXPECT_EQ(parseInteger("-2147483648"), INT32_MIN);
    // 2147483648 is one more than an int holds. The blank in "10 " is refused, although a leading
    // one is accepted above and parseSingle takes blanks on both sides.
    for (const char* text : {"", "1.5", "abc", "2147483648", "10 ", "-", "1e3"}) {
        try {
            parseInteger(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const AppError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
        }
    }
}

// A stored value may be megabytes long; the error box lays out every character
// of its text, so every conversion message quotes 32 characters of it at most.
TEST(NumberText, AConversionErrorQuotesALongTextByItsStartOnly) {
    const QString digits(3'000'000, u'3');
    const QString start32(32, u'3');
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    struct Row {
        const char* name;
        QString text;
        std::function<void(const QString&)> parse;
        QString message;
    };
    // The limit counts characters, not UTF-16 units: 31 x and a surrogate pair are 32 characters
    // in 33 units, and cutting at 32 units would split the pair. "1." with 30 x is exactly 32
    // long, so it gets no ellipsis. The %2%1 row would come out changed if the quoted text were
    // itself scanned for place markers.
    const Row rows[] = {
        {"a huge price", digits + "x", [](const QString& t) { parseSingle(t); },
         "'" + start32 + "…' is not a valid floating point value"},
        {"a huge whole number", digits, [](const QString& t) { parseInteger(t); },
         "'" + start32 + "…' is not a valid integer value"},
        {"a huge date", digits, [](const QString& t) { parseDate(t); },
         "'" + start32 + "…' is not a valid date"},
        {"a huge time", digits, [](const QString& t) { parseTime(t); },
         "'" + start32 + "…' is not a valid time"},
        {"a huge date and time", digits, [](const QString& t) { parseDateTime(t); },
         "'" + start32 + "…' is not a valid date and time"},
        {"32 characters are quoted whole", "1." + QString(30, u'x'),
         [](const QString& t) { parseSingle(t); },
         "'1." + QString(30, u'x') + "' is not a valid floating point value"},
        {"a pair at the cut stays whole", QString(31, u'x') + pair + "yz",
         [](const QString& t) { parseInteger(t); },
         "'" + QString(31, u'x') + pair + "…' is not a valid integer value"},
        {"a quoted %2 stays as typed", "%2%1", [](const QString& t) { parseInteger(t); },
         "'%2%1' is not a valid integer value"},
    };
    for (const Row& r : rows) {
        try {
            r.parse(r.text);
            ADD_FAILURE() << "accepted: " << r.name;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), r.message) << r.name;
        }
    }
}

TEST(NumberText, PriceLevelsRoundHalvesToEvenAndDropTrailingZeros) {
    struct Row {
        const char* name;
        long double value;
        const char* text;
    };
    // Halves go to the even cent, and the rows use values that binary holds exactly, so they are
    // true ties: 0.125 gives 0.12, 0.375 gives 0.38, and 999999.875 gives 999999.88. The limit of
    // fifteen significant digits comes on top: 12345678901234.56 has sixteen and loses its last
    // one. A value rounded to zero also loses its minus sign.
    const Row rows[] = {
        {"whole value", 15.0L, "15"},
        {"one decimal", 12.5L, "12.5"},
        {"single noise below the cent", 1543.2000732L, "1543.2"},
        {"half cent down to even", 0.125L, "0.12"},
        {"half cent up to even", 0.375L, "0.38"},
        {"single 999999.9", (long double)999999.875f, "999999.88"},
        {"negative", -158.0L, "-158"},
        {"negative fraction", -0.25L, "-0.25"},
        {"below a half cent is zero", 0.004L, "0"},
        {"negative below a half cent is zero, not -0", -0.004L, "0"},
        {"exponent from 1e15", 1.68e15L, "1.68E15"},
        {"below 1e15 stays fixed", 999999999999999.0L, "999999999999999"},
        {"fifteen significant digits", 12345678901234.56L, "12345678901234.6"},
    };
    for (const Row& r : rows) EXPECT_EQ(FormatPriceLevel(r.value), r.text) << r.name;
}

TEST(NumberText, GeneralFormatOfSmallAndLargeValues) {
    // Fixed notation ends between these two values: 0.00001 is still written out, and a tenth of
    // it takes an exponent.
    EXPECT_EQ(formatGeneral(0.00001L), "0.00001");
    EXPECT_EQ(formatGeneral(0.000001L), "1E-6");
    EXPECT_EQ(formatGeneral(1e20L), "1E20");
    EXPECT_EQ(formatGeneral(-2.5e16L), "-2.5E16");
    EXPECT_EQ(formatGeneral(1.0L / 3.0L), "0.333333333333333");
}

}  // namespace

namespace {

TEST(NumberText, LevelSequencesAreFormedFromTheSinglesInExtendedPrecision) {
    EXPECT_EQ(priceLevelTexts(3000, 10, 3), QStringList({"3000", "3010", "3020"}));
    // The level shows what the float holds, 999999.875, rounded to cents, and not the 999999.9
    // written in the source.
    EXPECT_EQ(priceLevelTexts(999999.9f, 0, 1), QStringList({"999999.88"}));
    EXPECT_EQ(priceLevelTexts(0.125f, 0, 2), QStringList({"0.12", "0.12"}));
    // mid(10) leaves the eleventh and twelfth levels, 10 - 10 and 10 - 11, so a falling sequence
    // runs through zero into negative prices.
    EXPECT_EQ(priceLevelTexts(10, -1, 12).mid(10), QStringList({"0", "-1"}));
    // The last of 81 levels is 80 steps above the first: 1234.567 + 80 * 0.1 = 1242.567, written
    // as 1242.57.
    EXPECT_EQ(priceLevelTexts(1234.567f, 0.1f, 81).last(), "1242.57");
}

}  // namespace

namespace {

TEST(NumberText, NumbersBeyondAFloatAreConversionErrorsNeverInfinities) {
    struct Row {
        const char* text;
        const char* quoted;  // longer texts are quoted by their start
    };
    // The rows overflow at different widths: 1e39 fits a double but no float, and 1e400 fits no
    // double. The long row of digits is 3.40282357e38, just past the halfway point above the
    // largest float, so it rounds up and out of range. Being longer than 32 characters, it is
    // quoted by its start.
    for (const Row r :
         {Row{"1e39", "1e39"}, Row{"-1e39", "-1e39"}, Row{"1e400", "1e400"},
          Row{"1e5000", "1e5000"}, Row{"3.5e38", "3.5e38"},
          Row{"340282357000000000000000000000000000000", "34028235700000000000000000000000…"},
          Row{"1e99999999999999999999", "1e99999999999999999999"}}) {
        try {
            const float value = parseSingle(QString::fromLatin1(r.text));
            ADD_FAILURE() << r.text << " read as " << value;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value")
                                       .arg(QString::fromUtf8(r.quoted)));
        }
    }
}

TEST(NumberText, NumbersAtTheEdgesOfAFloat) {
    struct Row {
        const char* name;
        const char* text;
        float expected;
    };
    // Too large is an error, but too small is simply zero. 3.40282356e38 lies above the largest
    // float yet below the halfway point to the next step, so it rounds down and is accepted.
    // Neither leading zeros nor the exponent of a zero may count as overflow.
    const Row rows[] = {
        {"largest float", "3.4028234e38", FLT_MAX},
        {"just above, rounds to the largest", "3.40282356e38", FLT_MAX},
        {"negative largest", "-3.4028234e38", -FLT_MAX},
        {"too small for a float is zero", "1e-50", 0.0f},
        {"too small for any type is zero", "1e-5000", 0.0f},
        {"many leading zeros", "0000000000000000000000000000000000000000001.5", 1.5f},
        {"zero with a huge exponent", "0e99999", 0.0f},
    };
    for (const Row& r : rows)
        EXPECT_EQ(parseSingle(QString::fromLatin1(r.text)), r.expected) << r.name;
}

// The C library's number locale switched to a decimal comma for one test, as
// QApplication does from the environment, and restored afterwards.
class DecimalCommaLocale : public testing::Test {
protected:
    void SetUp() override {
        // With a null name setlocale only reports the current locale. The string it returns may be
        // overwritten by the next call, so it is copied.
        m_previous = std::setlocale(LC_ALL, nullptr);
        // Systems name and install locales differently, so several are tried until one is found.
        for (const char* name :
             {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            // That a locale can be set is not enough; it must really use the comma, or the tests
            // would prove nothing.
            if (std::setlocale(LC_ALL, name) &&
                std::localeconv()->decimal_point == std::string(","))
                return;
        }
        // A locale without the comma may have been set in the loop, so the old one is put back
        // before the test is skipped.
        std::setlocale(LC_ALL, m_previous.c_str());
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    }
    // GoogleTest runs this after a skipped or failed test too; m_previous is filled by then, as
    // SetUp stores it first.
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(DecimalCommaLocale, PricesAreReadWithAPoint) {
    struct Row {
        const char* text;
        float expected;
    };
    // The C functions that follow the locale would stop at the point here and read "12.5" as 12.
    for (const Row r : {Row{"12.5", 12.5f}, Row{"0.5", 0.5f}, Row{" 1543.2 ", 1543.2f},
                        Row{"999999.9", 999999.875f}, Row{"2.5E-1", 0.25f}})
        EXPECT_EQ(parseSingle(QString::fromLatin1(r.text)), r.expected) << r.text;
    EXPECT_THROW(parseSingle(QStringLiteral("12,5")), AppError)
        << "a comma is never a decimal point";
}

TEST_F(DecimalCommaLocale, LevelsAreWrittenWithAPoint) {
    struct Row {
        long double value;
        const char* text;
    };
    // The printf family would write 12,5 under this locale; the point must not depend on it.
    for (const Row r : {Row{12.5L, "12.5"}, Row{1543.2000732L, "1543.2"}, Row{0.125L, "0.12"},
                        Row{(long double)999999.875f, "999999.88"}, Row{1.68e15L, "1.68E15"},
                        Row{-2.25L, "-2.25"}})
        EXPECT_EQ(FormatPriceLevel(r.value), r.text);
    EXPECT_EQ(formatGeneral(0.0000015L), "1.5E-6");
    EXPECT_EQ(priceLevelTexts(3000, 1.5f, 3), QStringList({"3000", "3001.5", "3003"}));
    // Goes the whole way under the comma locale, from typed text through floats to level texts.
    EXPECT_EQ(
        priceLevelTexts(parseSingle(QStringLiteral("0.5")), parseSingle(QStringLiteral("0.25")), 2),
        QStringList({"0.5", "0.75"}));
}

TEST(NumberText, SpinFieldsReadWholeNumbersHeldToTheirRange) {
    struct Row {
        const char* name;
        const char* text;
        int expected;
    };
    // Numbers too long for an int are still held to the range by their sign: twenty nines give
    // 300000, and with a minus they give 5. Text that is no whole number gives 5 as well, so the
    // result alone does not tell "3" from "abc". Leading blanks are allowed, a trailing one is
    // not.
    const Row rows[] = {
        {"in range", "1200", 1200},
        {"leading blanks and a plus", "  +77", 77},
        {"below the range", "3", 5},
        {"above the range", "400000", 300000},
        {"negative", "-20", 5},
        {"longer than an int, still above", "99999999999999999999", 300000},
        {"longer than an int, negative", "-99999999999999999999", 5},
        {"letters read as the minimum", "abc", 5},
        {"empty reads as the minimum", "", 5},
        {"a sign alone", "-", 5},
        {"a fraction is no whole number", "12.5", 5},
        {"a trailing blank is no whole number", "12 ", 5},
    };
    for (const Row& r : rows)
        EXPECT_EQ(spinFieldValue(QString::fromLatin1(r.text), 5, 300000), r.expected) << r.name;
}

TEST(NumberText, ACalculationTakesASpinFieldsWholeNumberAndRefusesAnyOtherText) {
    struct Row {
        const char* name;
        const char* text;
        // A number out of range is moved to the nearer limit and still counts as a value, as "3"
        // becoming 5 shows; only text that is no whole number has none.
        std::optional<int> value;  // none: the conversion error of the text
    };
    const Row rows[] = {
        {"in range", "1200", 1200},
        {"below the range, still a whole number", "3", 5},
        {"longer than an int, still a whole number", "99999999999999999999", 300000},
        {"a decimal point", "2800.5", std::nullopt},
        {"a short fraction", "2.5", std::nullopt},
        {"an exponent", "1e5", std::nullopt},
        {"letters", "12ab", std::nullopt},
        {"empty", "", std::nullopt},
        {"a sign alone", "-", std::nullopt},
        {"a trailing blank", "12 ", std::nullopt},
    };
    // Both functions must agree on every row: where checkedSpinFieldValue throws,
    // spinFieldWholeNumber returns nullopt. In contrast, spinFieldValue turns the same refused
    // texts, such as "12 " or an empty one, into the minimum.
    for (const Row& r : rows) {
        const QString text = QString::fromLatin1(r.text);
        if (r.value) {
            EXPECT_EQ(checkedSpinFieldValue(text, 5, 300000), *r.value) << r.name;
            EXPECT_EQ(spinFieldWholeNumber(text, 5, 300000), r.value) << r.name;
        } else {
            // The error quotes the text as typed and uses the same wording as parseInteger.
            EXPECT_EQ(errorOf([&] { checkedSpinFieldValue(text, 5, 300000); }),
                      QStringLiteral("'%1' is not a valid integer value").arg(text))
                << r.name;
            EXPECT_EQ(spinFieldWholeNumber(text, 5, 300000), std::nullopt) << r.name;
        }
    }
}

}  // namespace
