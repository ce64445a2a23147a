// Every free-text field of every tool page, typed like a user with the texts
// users get wrong, and every button that reads the field pressed. Each field's
// rule says what must follow: the fixed message, the conversion error with the
// text the field holds, a silent stop, or a result (a spin field refuses a
// text that is no whole number with its conversion error and reads a number
// beyond its range as the nearer bound). Where the rule gives no result,
// everything shown before stays as it was. One window serves all texts of a field.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/files/ProgramFolder.h"
#include "support/Files.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/pages/RunChartPage.h"

using namespace Qt::StringLiterals;

namespace {

// The bad texts every field gets, as a user would type them.
const QStringList& badTexts() {
    static const QStringList texts = {
        u""_s,  u"   "_s,     u"abc"_s,   u"1.2.3"_s,
        u"-"_s, u"-5"_s,      u"1e309"_s, QString(10000, u'7'),
        u"😀"_s, u"1\t2\n3"_s,
    };
    return texts;
}

const QString kPriceMessage = u"请输入正确的价格"_s;
const QString kIntervalMessage = u"请输入正确的时间间隔"_s;
const QString kLowNotBelowHigh = u"低点价格不能高于高点价格，请重新输入"_s;
// How the workbench reports a moment past the calendar's end, or before its start.
const QString kDateOffCalendar = u"计算结果超出日历范围（最晚为9999年12月31日），请减小间隔。"_s;
const QString kDateBeforeCalendar = u"计算结果超出日历范围（最早为0001年1月1日），请减小间隔。"_s;
const QString kNoUnitMessage = u"请先选择循环单位。"_s;
const QString kPivotPriceMessage = u"请输入大于0且小于1000000000、最多6位小数的价格"_s;
const QString kPivotDaysMessage = u"请输入大于0且小于1000000000、最多6位小数的天数"_s;
const QString kAngleStepMessage = u"角度须大于0且不超过360度，最多6位小数"_s;

const QString kTimeHexagonTable = u"时间六角形重要节点.txt"_s;
const QString kTimePriceHexagonTable = u"时间价位六角形重要节点.txt"_s;
const QString kWheelTable = u"时间价位轮中轮重要节点.txt"_s;

// ---- Reading typed numbers the way the fields' rules read them -------------

const QRegularExpression kDecimal(u"^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?[ \\t]*$"_s);
const QRegularExpression kWhole(u"^[ \\t]*[+-]?\\d+$"_s);

// The power of ten of a decimal text's leading digit, for numbers too large
// for a double ("7777" -> 3, "1e309" -> 309).
long long decimalExponent(const QString& text) {
    const QRegularExpressionMatch m = kDecimal.match(text);
    const QString mantissa = m.captured(1);
    const QString whole = mantissa.section(u'.', 0, 0);
    qsizetype digits = whole.size();
    while (digits > 0 && whole[whole.size() - digits] == u'0') --digits;
    const QString exponent = m.captured(2).mid(1);
    const long long e = exponent.size() > 9 ? 1'000'000'000LL : exponent.toLongLong();
    return digits - 1 + e;
}

// A price: a decimal number that a single-precision value holds.
std::optional<double> singleValue(const QString& text) {
    if (!kDecimal.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return double(float(value));
}

std::optional<long long> wholeValue(const QString& text) {
    if (!kWhole.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return value;
}

// A spin field: its text as a whole number held to the range; nullopt for
// anything else.
std::optional<int> spinValue(const QString& text, int minimum, int maximum) {
    if (!kWhole.match(text).hasMatch()) return std::nullopt;
    const QString digits = text.trimmed().remove(u'+');
    if (digits.startsWith(u'-')) return minimum;  // every range here starts at 0 or above
    bool ok = false;
    const long long value = digits.toLongLong(&ok);
    if (!ok || value > maximum) return maximum;
    return int(std::max<long long>(value, minimum));
}

QString number(double value) {
    return QString::number(value, 'g', 15);
}

// A conversion message quotes a long text by its first 32 characters.
QString quoted(const QString& text) {
    return text.size() > 32 ? text.left(32) + u'…' : text;
}
QString floatError(const QString& text) {
    return u"'%1' is not a valid floating point value"_s.arg(quoted(text));
}
QString integerError(const QString& text) {
    return u"'%1' is not a valid integer value"_s.arg(quoted(text));
}

// "yy-m-d" and "YY/m/d" of a date.
QString shortDate(const QDate& date, QChar separator) {
    return u"%1"_s.arg(date.year() % 100, 2, 10, QChar(u'0')) + separator +
           QString::number(date.month()) + separator + QString::number(date.day());
}

// ---- What must follow a press ----------------------------------------------

struct Expectation {
    QStringList boxes;         // the message boxes, in order
    bool keepsResults = true;  // everything shown before stays
    QString probe;             // for a result: what to read ...
    QString shows;             // ... and what it must show

    // A message box, the fixed message or an error's.
    static Expectation message(const QString& text) {
        Expectation e;
        e.boxes = {text};
        return e;
    }
    static Expectation silent() { return {}; }
    static Expectation result(const QString& probe, const QString& shows) {
        Expectation e = resultBeside(probe, shows);
        e.keepsResults = false;
        return e;
    }
    // A result that leaves the figures and boards alone (a new market entry).
    static Expectation resultBeside(const QString& probe, const QString& shows) {
        Expectation e;
        e.probe = probe;
        e.shows = shows;
        return e;
    }
};

// The rule of a field: what pressing `button` does with the text it holds.
using Rule = std::function<Expectation(const QString& held, const QString& button)>;

// A start price: empty, not a number, out of (low, high), or a level at
// `probe` worked out from the value.
Rule price(double low, double high, const QString& probe, std::function<double(double)> level) {
    return [=](const QString& held, const QString&) {
        if (held.isEmpty()) return Expectation::message(kPriceMessage);
        const std::optional<double> value = singleValue(held);
        if (!value) return Expectation::message(floatError(held));
        if (*value <= low || *value >= high) return Expectation::silent();
        return Expectation::result(probe, number(level(*value)));
    };
}

// The range view: both prices in (0, 10000), the low below the high.
Rule rangePrice(bool isHigh, double other) {
    return [=](const QString& held, const QString&) {
        if (held.isEmpty()) return Expectation::message(kPriceMessage);
        const std::optional<double> value = singleValue(held);
        if (!value) return Expectation::message(floatError(held));
        if (*value <= 0 || *value >= 10000) return Expectation::silent();
        const double high = isHigh ? *value : other;
        const double low = isHigh ? other : *value;
        if (high <= low) return Expectation::message(kLowNotBelowHigh);
        return Expectation::result(u"lbl38"_s, number(low + 0.5 * (high - low)));
    };
}

// A price step: any number, no range.
Rule step(const QString& probe, double start) {
    return [=](const QString& held, const QString&) {
        if (held.isEmpty()) return Expectation::message(kPriceMessage);
        const std::optional<double> value = singleValue(held);
        if (!value) return Expectation::message(floatError(held));
        return Expectation::result(probe, number(start + *value));
    };
}

// An interval in whole units, 1 to 999999; `shown` gives the text of the
// second cell for it.
Rule interval(const QString& probe, std::function<QString(long long)> shown) {
    return [=](const QString& held, const QString&) {
        if (held.isEmpty()) return Expectation::message(kIntervalMessage);
        const std::optional<long long> value = wholeValue(held);
        if (!value) return Expectation::message(integerError(held));
        if (*value <= 0 || *value >= 1000000) return Expectation::silent();
        return Expectation::result(probe, shown(*value));
    };
}

// Boxes whose calculation reads the chosen entry only: a typed text chooses
// none, and the calculation stops without a word.
Rule noEntryChosen() {
    return [](const QString&, const QString&) { return Expectation::silent(); };
}

// A spin field: the figure is drawn with the whole number the text holds; any
// other text is refused with its conversion error.
Rule spin(int minimum, int maximum, const QString& probe, std::function<QString(int)> shown) {
    return [=](const QString& held, const QString&) {
        const std::optional<int> value = spinValue(held, minimum, maximum);
        if (!value) return Expectation::message(integerError(held));
        return Expectation::result(probe, shown(*value));
    };
}

// A market box: typing loads the set stored under no market (-1), which the
// first calculation stored, and each calculation runs with it.
Rule marketBox(std::function<Expectation(const QString& button)> byButton) {
    return [=](const QString&, const QString& button) { return byButton(button); };
}

// An add field: the text becomes the box's last entry as it stands.
Rule addedName(const QString& box) {
    return [=](const QString& held, const QString&) {
        return Expectation::resultBeside(u"last entry of "_s + box, held);
    };
}

// The time hexagon's period: a decimal number of years (1 ring, start
// 21 March 2017 00:00); moments beyond the calendar cannot be formed.
Rule period() {
    return [](const QString& held, const QString&) {
        if (!kDecimal.match(held).hasMatch()) return Expectation::message(floatError(held));
        bool ok = false;
        const double years = QLocale::c().toDouble(held.trimmed(), &ok);
        if (!ok || !std::isfinite(years)) {
            // Beyond a double: an extended value still holds it up to 1e4932.
            if (decimalExponent(held) > 4931) return Expectation::message(floatError(held));
            return Expectation::message(kDateOffCalendar);
        }
        // Number 1 of the one ring lies a sixth of the period after the start.
        const double hours = std::nearbyint(years * 365 * 24 / 6);
        if (std::fabs(hours) > 1e9) return Expectation::message(kDateOffCalendar);
        const QDate day = QDate(2017, 3, 21).addDays(qint64(std::floor(hours / 24)));
        if (day.year() > 9999) return Expectation::message(kDateOffCalendar);
        if (day.year() < 1) return Expectation::message(kDateBeforeCalendar);
        return Expectation::result(u"first line of "_s + kTimeHexagonTable,
                                   u"1="_s + shortDate(day, u'-') + u' ');
    };
}

// A value of the square of nine by degrees (a pivot price, a day count, an
// angle step): a decimal in (0, `limit`), read exactly; a number outside earns
// `outOfRange`, a text that is none the conversion error. `result` gives what
// a valid value shows.
Rule degreesValue(double limit, const QString& outOfRange, const QString& probe,
                  std::function<QString(double)> result) {
    return [=](const QString& held, const QString&) {
        if (!kDecimal.match(held).hasMatch()) return Expectation::message(floatError(held));
        bool ok = false;
        const double value = QLocale::c().toDouble(held.trimmed(), &ok);
        if (!ok || !std::isfinite(value) || value <= 0 || value >= limit)
            return Expectation::message(outOfRange);
        return Expectation::result(probe, result(value));
    };
}

// (√v + a)², the first resistance of a square of nine turned by a/180 turns.
double turned(double value, double turns) {
    return std::pow(std::sqrt(value) + turns, 2);
}

// A value to `decimals` places, written with all of them, as the square of nine shows it.
QString places(double value, int decimals) {
    const double scale = std::pow(10, decimals);
    return QString::number(std::nearbyint(value * scale) / scale, 'f', decimals);
}

// A field of the square of nine left blank asks for its value by name.
Rule blankAsksFor(const QString& name, Rule rule) {
    return [=](const QString& held, const QString& typed) {
        if (held.trimmed().isEmpty()) return Expectation::message(u"请输入"_s + name);
        return rule(held, typed);
    };
}

// ---- The fields ------------------------------------------------------------

class SweepTest;
using Step = std::function<void(SweepTest&)>;

struct Field {
    const char* page;                  // the tool page's caption
    const char* name;                  // the field's objectName
    std::vector<Step> setUp;           // valid inputs, typed or chosen before the first calculation
    std::vector<const char*> buttons;  // the buttons that read the field
    Rule rule;
};

Step typed(const char* name, const QString& text);
Step chosen(const char* name, const QString& entry);
Step clicked(const char* name);
Step enabled(const char* name);

QDate march21(long long days) {
    return QDate(2017, 3, 21).addDays(days);
}

const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        // Vibration ratios: the key filter lets digits and points through only.
        {"波动法则",
         "rzdt1",
         {clicked("btn1")},
         {"btn4"},
         price(0, 10000, u"lbl4"_s, [](double low) { return 2 * low; })},
        {"波动法则",
         "rzdt2",
         {clicked("btn2")},
         {"btn5"},
         price(0, 10000, u"lbl23"_s, [](double high) { return 2 * high; })},
        {"波动法则",
         "rzdt3",
         {clicked("btn3"), typed("rzdt4", u"10"_s)},
         {"btn6"},
         rangePrice(true, 10)},
        {"波动法则",
         "rzdt4",
         {clicked("btn3"), typed("rzdt3", u"20"_s)},
         {"btn6"},
         rangePrice(false, 20)},

        // Cycle circle: the calculation reads the positions of the chosen entries.
        {"周期理论", "cbb1", {chosen("cbb1", u"天"_s)}, {"btn7"}, noEntryChosen()},
        {"周期理论",
         "cbb3",
         {clicked("rb2"), enabled("cbb3"), chosen("cbb3", u"7.5"_s)},
         {"btn7"},
         noEntryChosen()},
        {"周期理论",
         "cbb2",
         {chosen("cbb2", u"无"_s), chosen("cbb1", u"天"_s)},
         {"btn7"},
         noEntryChosen()},

        // Gann square; cell 2 lies right of the centre (rzdt90).
        {"江恩四方形",
         "edt1",
         {typed("edt1", u"3000"_s), typed("edt2", u"10"_s)},
         {"btn10"},
         price(0, 1000000, u"rzdt90"_s, [](double start) { return start + 10; })},
        {"江恩四方形",
         "edt2",
         {typed("edt1", u"3000"_s), typed("edt2", u"10"_s)},
         {"btn10"},
         step(u"rzdt90"_s, 3000)},
        {"江恩四方形",
         "edt5",
         {typed("edt5", u"1"_s), typed("cbb5", u"天"_s)},
         {"btn25"},
         interval(u"rzdt90"_s, [](long long days) { return shortDate(march21(days), u'-'); })},
        {"江恩四方形", "cbb5", {typed("edt5", u"1"_s)}, {"btn25"}, noEntryChosen()},
        {"江恩四方形",
         "cbb4",
         {typed("edt1", u"3000"_s), typed("edt2", u"10"_s), typed("edt5", u"1"_s),
          typed("cbb5", u"天"_s)},
         {"btn10", "btn25"},
         marketBox([](const QString& button) {
             return button == u"btn10"_s ? Expectation::result(u"rzdt90"_s, u"3010"_s)
                                         : Expectation::result(u"rzdt90"_s, u"17-3-22"_s);
         })},
        {"江恩四方形", "edt3", {}, {"btn9"}, addedName(u"cbb4"_s)},

        // Nine-by-nine grid; cell 2 is rzdt188.
        {"九九格",
         "edt7",
         {typed("edt7", u"3000"_s), typed("edt8", u"10"_s)},
         {"btn14"},
         price(0, 1000000, u"rzdt188"_s, [](double start) { return start + 10; })},
        {"九九格",
         "edt8",
         {typed("edt7", u"3000"_s), typed("edt8", u"10"_s)},
         {"btn14"},
         step(u"rzdt188"_s, 3000)},
        {"九九格",
         "edt11",
         {typed("edt11", u"10"_s)},
         {"btn16"},
         interval(u"rzdt188"_s, [](long long days) { return shortDate(march21(days), u'/'); })},
        {"九九格",
         "cbb6",
         {typed("edt7", u"3000"_s), typed("edt8", u"10"_s)},
         {"btn14"},
         marketBox([](const QString&) { return Expectation::result(u"rzdt188"_s, u"3010"_s); })},
        {"九九格", "cbb7", {typed("edt11", u"10"_s)}, {"btn16"}, marketBox([](const QString&) {
             return Expectation::result(u"rzdt188"_s, u"17/3/31"_s);
         })},
        {"九九格", "edt9", {}, {"btn15"}, addedName(u"cbb6"_s)},
        {"九九格", "edt12", {}, {"btn17"}, addedName(u"cbb7"_s)},

        // Run charts.
        {"矩阵",
         "se5",
         {typed("cbb10", u"天"_s)},
         {"btn29", "btn28"},
         spin(5, 300000, u"rings"_s, [](int v) { return QString::number(v); })},
        {"矩阵",
         "se8",
         {},
         {"btn29"},
         spin(1, 99999, u"cell 1"_s, [](int v) { return QString::number(v); })},
        {"矩阵",
         "se10",
         {typed("se8", u"1"_s)},
         {"btn29"},
         spin(1, 1000, u"cell 2"_s, [](int v) { return QString::number(1 + v); })},
        {"矩阵",
         "se112",
         {typed("cbb10", u"天"_s)},
         {"btn29", "btn28"},
         spin(3, 14, u"font"_s, [](int v) { return QString::number(v); })},
        {"矩阵",
         "se9",
         {typed("cbb10", u"天"_s)},
         {"btn28"},
         spin(1, 500, u"cell 2"_s, [](int v) { return shortDate(march21(v), u'-'); })},
        // Any unit text but the six words draws minutes.
        {"矩阵",
         "cbb10",
         {typed("se9", u"1"_s)},
         {"btn28"},
         [](const QString&, const QString&) {
             return Expectation::result(u"cell 2"_s, u"21-00:01"_s);
         }},

        // Hexagon.
        {"江恩六角形",
         "se1",
         {},
         {"btn19"},
         spin(8, 30, u"labels of pb1"_s,
              [](int n) { return QString::number(3 * n * (n + 1) + 12); })},
        {"江恩六角形",
         "se2",
         {},
         {"btn12"},
         spin(1, 30, u"labels of pb1"_s, [](int n) { return QString::number(3 * n * (n + 1)); })},
        {"江恩六角形",
         "se3",
         {},
         {"btn21"},
         spin(1, 30, u"labels of pb1"_s,
              [](int n) { return QString::number(3 * n * (n + 1) + 12); })},
        {"江恩六角形",
         "se4",
         {typed("se3", u"1"_s)},
         {"btn21"},
         spin(0, 100000, u"first line of "_s + kTimePriceHexagonTable,
              [](int start) { return u"1="_s + QString::number(start + 1); })},
        {"江恩六角形", "cbb8", {clicked("rb4"), typed("se2", u"1"_s)}, {"btn12"}, period()},
        // A typed unit chooses no entry: the unit mode says so and writes nothing.
        {"江恩六角形",
         "cbb9",
         {typed("se2", u"1"_s)},
         {"btn12"},
         [](const QString&, const QString&) { return Expectation::message(kNoUnitMessage); }},

        // Wheel in wheel.
        {"轮中轮",
         "se6",
         {},
         {"btn26"},
         spin(1, 30, u"labels of pb2"_s, [](int n) { return QString::number(24 * n + 24); })},
        {"轮中轮",
         "se7",
         {},
         {"btn26"},
         spin(0, 100000, u"first line of "_s + kWheelTable,
              [](int start) { return u"1="_s + QString::number(start + 1); })},

        // Square of nine by degrees: pivot 100, 45° a step, eight steps, two
        // decimals; the first row's resistance is (√P + 1/4)².
        {"九方图",
         "sqPrice",
         {},
         {"sqCompute"},
         blankAsksFor(u"基点价格"_s,
                      degreesValue(1e9, kPivotPriceMessage, u"sqPriceTable 0 2"_s,
                                   [](double price) { return places(turned(price, 0.25), 2); }))},
        {"九方图",
         "sqAngle",
         {},
         {"sqCompute"},
         blankAsksFor(u"角度"_s, degreesValue(360.000001, kAngleStepMessage, u"sqPriceTable 0 2"_s,
                                              [](double angle) {
                                                  return places(turned(100, angle / 180), 2);
                                              }))},
        {"九方图",
         "sqSteps",
         {},
         {"sqCompute"},
         blankAsksFor(u"步数"_s, spin(1, 64, u"rows of sqPriceTable"_s,
                                      [](int n) { return QString::number(n); }))},
        {"九方图",
         "sqDecimals",
         {},
         {"sqCompute"},
         blankAsksFor(u"小数位数"_s, spin(0, 6, u"sqPriceTable 0 2"_s,
                                          [](int d) { return places(105.0625, d); }))},
        // The day count turns into whole days after the pivot, 21 March 2017.
        {"九方图",
         "sqDays",
         {},
         {"sqTimeCompute"},
         blankAsksFor(u"天数"_s, degreesValue(1e9, kPivotDaysMessage, u"day of sqTimeTable 0 3"_s,
                                              [](double days) {
                                                  const auto later =
                                                      qint64(std::nearbyint(turned(days, 0.25)));
                                                  return QDate(2017, 3, 21)
                                                      .addDays(later)
                                                      .toString(u"yyyy-MM-dd"_s);
                                              }))},
    };
    return table;
}

std::set<QString> fieldNames() {
    std::set<QString> names;
    for (const Field& field : fields()) names.insert(QString::fromUtf8(field.name));
    return names;
}

// ---- The fixture -----------------------------------------------------------

class SweepTest : public PageTest, public testing::WithParamInterface<Field> {
public:
    using PageTest::named;

    QWidget* widget(const QString& name) { return named<QWidget>(name); }

    // Types into a field as a user does: the keys go to the field, so its key
    // filter and its single-line guard see every one. A tab is the Tab key and
    // a line break the Enter key, each carrying its character.
    void typeLikeUser(const QString& name, const QString& text) {
        QWidget* field = widget(name);
        ASSERT_NE(field, nullptr);
        QWidget* keys = field;
        if (auto* box = qobject_cast<QComboBox*>(field)) keys = box->lineEdit();
        keys->setFocus();
        if (auto* spinField = qobject_cast<QAbstractSpinBox*>(field)) spinField->selectAll();
        if (auto* edit = qobject_cast<QLineEdit*>(keys)) edit->selectAll();
        QTest::keyClick(keys, Qt::Key_Delete);
        qsizetype from = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != u'\t' && text[i] != u'\n') continue;
            typeRun(keys, text.mid(from, i - from));
            from = i + 1;
            if (i == text.size()) break;
            // Enter computes with the field's box; a refusal's box is closed.
            messageBoxesDuring([&] {
                sendKey(keys, text[i] == u'\t' ? Qt::Key_Tab : Qt::Key_Return, QString(text[i]));
            });
        }
    }

    static void sendKey(QWidget* target, int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    // A short text key by key; a long text as a held-down key whose repeated
    // characters arrive a hundred to an event, as compressed key events do
    // (key by key, 10,000 characters would take the sweep seconds per field).
    static void typeRun(QWidget* target, const QString& text) {
        if (text.size() > 64) {
            for (qsizetype at = 0; at < text.size(); at += 100)
                sendKey(target, Qt::Key_unknown, text.mid(at, 100));
            return;
        }
        typeKeys(target, text);
    }

    QString held(const QString& name) {
        QWidget* field = widget(name);
        if (auto* spinField = qobject_cast<QAbstractSpinBox*>(field)) return spinField->text();
        if (auto* box = qobject_cast<QComboBox*>(field)) return box->currentText();
        return qobject_cast<QLineEdit*>(field)->text();
    }

    // Presses a button and lets a table worker it armed run at once rather
    // than after its second; returns the message boxes on the way.
    QStringList press(const QString& button) {
        return messageBoxesDuring([&] {
            click(widget(button));
            runArmedWorkers(window);
        });
    }

    // Everything the page shows as a result: labels, board cells, figure
    // labels, the run chart, and the table files it writes. The figure labels'
    // tooltips are left out: a figure drawn anew has none until its table is
    // written, and the table file stands for them.
    QStringList results() {
        static const std::set<QString> inputs = fieldNames();
        QStringList shown;
        for (const QLabel* label : page->findChildren<QLabel*>())
            shown << u"%1 %2 at %3,%4 %5"_s.arg(label->objectName(), label->text())
                         .arg(label->x())
                         .arg(label->y())
                         .arg(label->isVisibleTo(page) ? u"shown"_s : u"hidden"_s);
        for (const QLineEdit* cell : page->findChildren<QLineEdit*>()) {
            QWidget* parent = cell->parentWidget();
            if (inputs.count(cell->objectName()) || qobject_cast<QComboBox*>(parent) ||
                qobject_cast<QAbstractSpinBox*>(parent))
                continue;
            shown << cell->objectName() + u'=' + cell->text();
        }
        for (const FigureCanvas* canvas : page->findChildren<FigureCanvas*>())
            for (const FigureLabel& label : canvas->labels())
                shown << u"%1: %2 %3 at %4,%5"_s.arg(canvas->objectName())
                             .arg(label.number)
                             .arg(label.text)
                             .arg(label.position.x())
                             .arg(label.position.y());
        if (auto* runCharts = qobject_cast<RunChartPage*>(page)) {
            const RunChart& chart = runCharts->chart();
            shown << u"chart of %1 rings, %2 cells of %3 px"_s.arg(chart.rings())
                         .arg(chart.cellCount())
                         .arg(chart.cellSize());
            for (std::int64_t n = 1; n <= std::min<std::int64_t>(chart.cellCount(), 25); ++n)
                shown << u"chart cell %1 %2"_s.arg(n).arg(chart.cellText(n).text);
        }
        for (const QTableWidget* table : page->findChildren<QTableWidget*>())
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem* cell = table->item(row, column))
                        shown << u"%1 %2 %3 %4"_s.arg(table->objectName())
                                     .arg(row)
                                     .arg(column)
                                     .arg(cell->text());
        for (const QString& file : {kTimeHexagonTable, kTimePriceHexagonTable, kWheelTable})
            shown << file + u": "_s + QString::fromUtf8(readFileBytes(programFilePath(file)));
        return shown;
    }

    // What a result probe of the rules reads.
    QString read(const QString& probe) {
        if (probe.startsWith(u"last entry of "_s)) {
            auto* box = named<QComboBox>(probe.section(u' ', 3));
            return box->itemText(box->count() - 1);
        }
        if (probe.startsWith(u"labels of "_s))
            return QString::number(named<FigureCanvas>(probe.section(u' ', 2))->labels().size());
        if (probe.startsWith(u"first line of "_s)) {
            const QString path = programFilePath(probe.section(u' ', 3));
            if (!QFile::exists(path)) return u"<no file>"_s;
            return QString::fromUtf8(readFileBytes(path)).section(u"\r\n"_s, 0, 0);
        }
        if (auto* runCharts = qobject_cast<RunChartPage*>(page)) {
            const RunChart& chart = runCharts->chart();
            if (probe == u"rings"_s) return QString::number(chart.rings());
            if (probe == u"font"_s) return QString::number(chart.fontSize());
            if (probe == u"cell 1"_s) return chart.cellText(1).text;
            if (probe == u"cell 2"_s) return chart.cellText(2).text;
        }
        if (probe.startsWith(u"rows of "_s))
            return QString::number(named<QTableWidget>(probe.section(u' ', 2))->rowCount());
        if (probe.startsWith(u"sqPriceTable "_s) || probe.startsWith(u"day of "_s)) {
            const QStringList parts = probe.split(u' ');
            const qsizetype at = parts.size() - 3;
            const QTableWidgetItem* cell =
                named<QTableWidget>(parts[at])->item(parts[at + 1].toInt(), parts[at + 2].toInt());
            if (!cell) return u"<no cell>"_s;
            return at > 0 ? cell->text().left(10) : cell->text();
        }
        QWidget* shown = widget(probe);
        if (auto* label = qobject_cast<QLabel*>(shown)) return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(shown)) return edit->text();
        return u"<no probe %1>"_s.arg(probe);
    }
};

Step typed(const char* name, const QString& text) {
    return [=](SweepTest& t) { t.typeLikeUser(QString::fromUtf8(name), text); };
}
Step chosen(const char* name, const QString& entry) {
    return [=](SweepTest& t) { chooseEntry(t.named<QComboBox>(QString::fromUtf8(name)), entry); };
}
Step clicked(const char* name) {
    return [=](SweepTest& t) { click(t.widget(QString::fromUtf8(name))); };
}
Step enabled(const char* name) {
    // A radio button enables its list at the next tick of the input timer.
    return [=](SweepTest& t) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return t.widget(QString::fromUtf8(name))->isEnabled(); }));
    };
}

std::string printable(const QString& text) {
    QString shown = text;
    shown.replace(u'\t', u"\\t"_s).replace(u'\n', u"\\n"_s);
    if (shown.size() > 24) shown = shown.left(12) + u"...(%1 chars)"_s.arg(text.size());
    return shown.toStdString();
}

TEST_P(SweepTest, EveryBadTextGetsItsFieldsAnswerAndKeepsTheResults) {
    const Field& field = GetParam();
    const QString name = QString::fromUtf8(field.name);
    showPage(QString::fromUtf8(field.page));
    for (const Step& step : field.setUp) step(*this);
    ASSERT_TRUE(widget(name)->isEnabled());

    // A valid calculation first, so there are results to keep.
    for (const char* button : field.buttons)
        ASSERT_EQ(press(QString::fromUtf8(button)), QStringList()) << "valid inputs pass";

    for (const QString& text : badTexts()) {
        SCOPED_TRACE("typed \"" + printable(text) + "\" into " + field.name);
        typeLikeUser(name, text);
        const QString holds = held(name);
        SCOPED_TRACE("the field holds \"" + printable(holds) + "\"");
        EXPECT_FALSE(holds.contains(u'\n') || holds.contains(u'\r')) << "one line only";

        for (const char* buttonName : field.buttons) {
            const QString button = QString::fromUtf8(buttonName);
            SCOPED_TRACE(std::string("pressed ") + buttonName);
            const Expectation expected = field.rule(holds, button);
            // Taken after the typing: a start field's cell follows every edit.
            const QStringList before = results();
            EXPECT_EQ(press(button), expected.boxes);
            if (expected.keepsResults) {
                EXPECT_EQ(results(), before) << "the results stay";
            }
            if (!expected.probe.isEmpty()) {
                EXPECT_EQ(read(expected.probe), expected.shows) << expected.probe.toStdString();
            }
        }
    }
}

// Names the field in failure messages.
void PrintTo(const Field& field, std::ostream* out) {
    *out << field.page << " " << field.name;
}

std::string fieldName(const testing::TestParamInfo<Field>& info) {
    static const std::map<QString, QString> pages = {
        {u"波动法则"_s, u"Ratios"_s},   {u"周期理论"_s, u"Cycle"_s},
        {u"江恩四方形"_s, u"Square"_s}, {u"九九格"_s, u"Grid9"_s},
        {u"矩阵"_s, u"RunCharts"_s},    {u"江恩六角形"_s, u"Hexagon"_s},
        {u"轮中轮"_s, u"Wheel"_s},      {u"九方图"_s, u"SquareOfNine"_s}};
    return (pages.at(QString::fromUtf8(info.param.page)) + u'_' +
            QString::fromUtf8(info.param.name))
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryField, SweepTest, testing::ValuesIn(fields()), fieldName);

TEST(BadInputSweep, CoversEveryFieldWithEveryText) {
    std::size_t presses = 0;
    for (const Field& field : fields()) presses += field.buttons.size() * badTexts().size();
    const std::size_t cases = fields().size() * badTexts().size();
    std::cout << "swept " << fields().size() << " fields x " << badTexts().size()
              << " texts = " << cases << " cases, " << presses << " button presses\n";
    RecordProperty("fields", int(fields().size()));
    RecordProperty("cases", int(cases));
    EXPECT_EQ(fields().size(), 39u);
}

}  // namespace
