/*
 * Checks how settings keys and form controls exchange values as text, using a map in place of a
 * settings file. Saving reads the controls and hands key and text to a writer; loading asks a
 * reader for each key, falls back to the row's default and stops at the first text that does not
 * convert. Saving follows the step numbers while loading follows the row order, which matters
 * where two keys share one control.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QSpinBox>
#include <functional>

#include "core/base/AppError.h"
#include "core/base/DateTimeText.h"
#include "support/Moments.h"
#include "support/Printers.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/FieldBinding.h"
#include "ui/controls/SpinEdit.h"

namespace {

// One control of each kind, bound to keys of one table, stored in a map.
struct FieldBindingTest : testing::Test {
    // The spin box's own value of 0 is pulled to 3 by this range, so 3 is what a test sees when
    // nothing was loaded into it.
    FieldBindingTest() {
        box.addItems({"甲", "乙", "丙"});
        spin.setRange(3, 14);
        picker.setMoment(at(2020, 5, 6, 7, 8, 9));
    }

    // The box is bound twice, by text and by index, and the picker twice, by date and by time. The
    // rows point at the fixture's controls and so must not outlive it.
    std::vector<OrderedField> table() {
        // The blank at the end of the date form is part of the stored text: 21 March 2017 is saved
        // as "2017/3/21 " with it.
        const DateTimeTextForm date{"yyyy/m/d ", parseDate};
        const DateTimeTextForm time{"hh:mm:ss", parseTime};
        return {{FieldBinding::text("价格", "10", &edit), 1},
                {FieldBinding::text("单位", "分钟", &box), 2},
                {FieldBinding::checked("选中", "1", &check), 3},
                {FieldBinding::index("单位index", "0", &box), 4},
                {FieldBinding::integer("字体大小", "6", &spin), 5},
                {FieldBinding::date("起始日期", std::nullopt, &picker, date), 6},
                {FieldBinding::time("起始时间", "0:00:00", &picker, time), 7}};
    }

    ReadStoredValue reader() {
        // The map is read at the time of the call, so a test may refill it between loads. A
        // missing key gives nullopt, which is distinct from a stored empty text.
        return [this](const QString& key) -> std::optional<QString> {
            if (!stored.contains(key)) return std::nullopt;
            return stored[key];
        };
    }

    QLineEdit edit;
    ComboBox box;
    QCheckBox check;
    QSpinBox spin;
    DateTimePicker picker{DateTimePicker::Shows::Date};
    QMap<QString, QString> stored;
};

TEST_F(FieldBindingTest, SavesEachFormAsTextAndLoadsItBack) {
    edit.setText(" 12.5 ");
    box.setCurrentIndex(2);
    check.setChecked(true);
    spin.setValue(9);
    picker.setMoment(at(2017, 3, 21, 18, 46, 27));
    saveFields(table(), [this](const QString& key, const QString& value) { stored[key] = value; });
    const QMap<QString, QString> expected = {{"价格", " 12.5 "},      {"单位", "丙"},
                                             {"选中", "1"},           {"单位index", "2"},
                                             {"字体大小", "9"},       {"起始日期", "2017/3/21 "},
                                             {"起始时间", "18:46:27"}};
    EXPECT_EQ(stored, expected);

    // Every control is moved off its saved value first, so the checks below can pass only if
    // loading put the values back.
    edit.clear();
    box.setTextWithoutSelection("x");
    check.setChecked(false);
    spin.setValue(3);
    picker.setMoment(at(2000, 1, 1));
    loadFieldsUntilError(table(), reader());
    EXPECT_EQ(edit.text(), " 12.5 ");
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.currentText(), "丙");
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(spin.value(), 9);
    EXPECT_EQ(picker.moment(), at(2017, 3, 21, 18, 46, 27));
}

TEST_F(FieldBindingTest, MissingKeysTakeTheirDefaultsOrLeaveTheControl) {
    // 11 is neither the default 6 nor the lower bound 3, so reading 6 afterwards proves that the
    // default was applied.
    spin.setValue(11);
    loadFieldsUntilError(table(), reader());
    EXPECT_EQ(edit.text(), "10");
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(spin.value(), 6);
    EXPECT_EQ(picker.moment(), at(2020, 5, 6))
        << "no default date: the date stays, the time is 0:00:00";
}

TEST_F(FieldBindingTest, StoredValuesAreTakenTheWayEachFormReadsThem) {
    struct Row {
        const char* name;
        const char* key;
        const char* value;
        std::function<bool()> holds;
    };
    const Row rows[] = {
        {"any non-zero number is checked", "选中", "-2", [this] { return check.isChecked(); }},
        {"text that is no number reads as the default", "选中", "yes",
         [this] { return check.isChecked(); }},
        {"an index past the list selects nothing", "单位index", "3",
         [this] { return box.currentIndex() == -1; }},
        {"a spin value is pulled into its range", "字体大小", "20",
         [this] { return spin.value() == 14; }},
    };
    for (const Row& r : rows) {
        // One key is stored at a time and the others fall back to their defaults. The check box is
        // cleared first, so a tick can come only from the load: "yes" is no number and gives way
        // to the default "1".
        stored = {{r.key, r.value}};
        check.setChecked(false);
        loadFieldsUntilError(table(), reader());
        EXPECT_TRUE(r.holds()) << r.name;
    }
}

TEST_F(FieldBindingTest, AValueThatDoesNotConvertIsReportedForItsKey) {
    // In row order the price loads, then 1.5 fails at the fourth row, so the 9 for the fifth row
    // is not reached and the spin box still holds its minimum of 3.
    stored = {{"价格", "3000"}, {"单位index", "1.5"}, {"字体大小", "9"}, {"起始日期", "2017/13/1"}};
    try {
        loadFieldsUntilError(table(), reader());
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "'1.5' is not a valid integer value");
    }
    EXPECT_EQ(edit.text(), "3000") << "keys before the failure stay applied";
    EXPECT_EQ(spin.value(), 3) << "keys after it are not loaded";
}

TEST_F(FieldBindingTest, SavesInTheOrderOfTheStepsAndLoadsInTheOrderOfTheRows) {
    // The steps run against the row order on purpose: the rows read 2, 1, 0, so saving writes the
    // index before the text and skips the price.
    const std::vector<OrderedField> table = {
        {FieldBinding::text("单位", "分钟", &box), 2},
        {FieldBinding::index("单位index", "0", &box), 1},
        {FieldBinding::text("价格", "10", &edit), 0},
    };
    box.setCurrentIndex(1);
    edit.setText("7");
    QStringList written;
    saveFields(table,
               [&](const QString& key, const QString& value) { written << key + "=" + value; });
    EXPECT_EQ(written, (QStringList{"单位index=1", "单位=乙"}))
        << "by the steps; a row of step 0 is only loaded";

    // The two keys disagree: the text names no entry of the list, while index 2 is its third
    // entry. Whichever row loads last decides what the box shows.
    stored = {{"单位", "丁"}, {"单位index", "2"}, {"价格", "5"}};
    loadFieldsUntilError(table, reader());
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.currentText(), "丙") << "the index loaded after the text and chose its entry";
    EXPECT_EQ(edit.text(), "5");
}

TEST_F(FieldBindingTest, AnIndexThatChoosesNoEntryLeavesNoEntrysTextBehind) {
    struct Row {
        const char* name;
        std::function<void()> before;
        const char* stored;
        const char* shown;
    };
    const Row rows[] = {
        {"a chosen entry's text goes with it", [this] { box.setCurrentIndex(0); }, "-1", ""},
        {"also for a position past the list", [this] { box.setCurrentIndex(1); }, "7", ""},
        {"a text held with no entry chosen stays", [this] { box.setTextWithoutSelection("丁"); },
         "-1", "丁"},
        {"a position in the list chooses its entry", [this] { box.setTextWithoutSelection("丁"); },
         "2", "丙"},
    };
    for (const Row& r : rows) {
        // The rows share one box, so each sets up its own starting state before the index is
        // loaded.
        r.before();
        const FieldBinding index = FieldBinding::index("单位index", "0", &box);
        EXPECT_EQ(index.load(QString::fromLatin1(r.stored)), std::nullopt) << r.name;
        EXPECT_EQ(box.currentText(), QString::fromUtf8(r.shown)) << r.name;
        // A text outside the list, the empty one included, is found at -1, so this one comparison
        // covers both the rows that choose an entry and those that do not.
        EXPECT_EQ(box.currentIndex(), box.findText(QString::fromUtf8(r.shown))) << r.name;
    }
}

TEST_F(FieldBindingTest, AWorkbenchSpinFieldStoresItsLastWholeNumber) {
    SpinEdit field(5, 300000, 5);
    const FieldBinding rings = FieldBinding::integer("循环数", "5", &field);
    EXPECT_EQ(rings.load(QStringLiteral("300")), std::nullopt);
    // Setting the inner editor's text replaces it in one go, as a paste does, so no whole number
    // such as 2 is seen on the way to 2.5 and 300 stays the last one.
    field.findChild<QLineEdit*>()->setText(QStringLiteral("2.5"));
    EXPECT_EQ(rings.storedValue(), "300") << "a text that is no whole number is never stored";
    field.findChild<QLineEdit*>()->setText(QStringLiteral("12"));
    EXPECT_EQ(rings.storedValue(), "12");
}

}  // namespace
