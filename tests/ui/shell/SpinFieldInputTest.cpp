// The spin fields of the three figure pages, typed into and pasted into as a
// user does: a text that is no whole number stays as entered, and a button or
// worker that reads it says so with the conversion message and changes nothing,
// rather than draw with a number the user never typed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/files/ProgramFolder.h"
#include "core/hexagon/HexagonTables.h"
#include "core/wheel/WheelFigure.h"
#include "support/Files.h"
#include "support/PageTest.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/RunChartPage.h"

using namespace Qt::StringLiterals;

namespace {

// Says which way enter() puts a text into a field: by key presses through typeInto, or through the
// clipboard and Ctrl+V. Both tests first get a whole number accepted, then enter a text that is
// none, and expect one message and no effect. They differ in when the bad text arrives: before the
// button is pressed, or after the click has armed a timer. bringToFront() has to come first, since
// it sets the page that results() and the label checks search.
enum class Entry { Typed, Pasted };

// The tests compare the whole string, so 2.5 must give exactly '2.5' is not a valid integer value,
// quotes included.
QString integerError(const QString& text) {
    return u"'%1' is not a valid integer value"_s.arg(text);
}

const QStringList kTableFiles = {hexagon::kTimeTableFile, hexagon::kTimePriceTableFile,
                                 wheel::kTableFile};

class SpinFieldInputTest : public PageTest {
protected:
    // results() records isVisible() for each canvas, which Qt reports as true only while the
    // window around it is shown.
    void SetUp() override { window.show(); }

    void bringToFront(const char* caption) {
        showToolPage(window, QString::fromUtf8(caption));
        // Keeps the tab now in front, so that later searches for canvases and pickers stay within
        // this page.
        page = window.findChild<QTabWidget*>(u"rzpgcntrl1"_s)->currentWidget();
        ASSERT_NE(page, nullptr);
    }

    void enter(const char* field, const QString& text, Entry entry) {
        auto* spin = named<SpinEdit>(QString::fromUtf8(field));
        if (entry == Entry::Typed) {
            typeInto(spin, text);
        } else {
            spin->setFocus();
            // The paste has to replace the old text: with 5 in the field and the cursor behind it,
            // pasting 2.5 would otherwise give 52.5.
            spin->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
        }
    }

    QString shownIn(const char* field) { return named<SpinEdit>(QString::fromUtf8(field))->text(); }

    // Presses a button and runs any worker it armed; the message boxes shown.
    QStringList press(const char* button) {
        // The click and the workers run inside one capture, so a refusal lands in the same list
        // whether the button or its worker raised it.
        return messageBoxesDuring([&] {
            click(named<QPushButton>(QString::fromUtf8(button)));
            runArmedWorkers(window);
        });
    }

    // All a press could change: the figures and their labels, the run chart,
    // the pickers, the table files and the undo snapshot.
    QStringList results() const {
        QStringList shown;
        for (const FigureCanvas* canvas : page->findChildren<FigureCanvas*>()) {
            const QImage& image = canvas->image();
            // A hash stands for the pixels, which keeps the lines short when a comparison fails
            // and still shows a redrawn figure.
            shown << u"%1 %2 image %3"_s.arg(canvas->objectName())
                         .arg(canvas->isVisible() ? u"shown"_s : u"hidden"_s)
                         .arg(qHash(QByteArrayView(image.constBits(), image.sizeInBytes())));
            for (const FigureLabel& label : canvas->labels())
                shown << u"%1: %2 %3 [%4]"_s.arg(canvas->objectName(), label.text)
                             .arg(label.number)
                             .arg(label.tooltip);
        }
        // The cast gives null on the other pages, which then add no chart lines.
        if (auto* runCharts = qobject_cast<RunChartPage*>(page)) {
            const RunChart& chart = runCharts->chart();
            shown << u"chart of %1 rings, %2 cells"_s.arg(chart.rings()).arg(chart.cellCount());
            // Cells count from 1 and at most nine are recorded: a chart of 4 cells adds 4 texts,
            // an empty one none.
            for (std::int64_t n = 1; n <= std::min<std::int64_t>(chart.cellCount(), 9); ++n)
                shown << chart.cellText(n).text;
        }
        for (const DateTimePicker* picker : page->findChildren<DateTimePicker*>())
            shown << picker->objectName() + u' ' + picker->dateTime().toString(Qt::ISODate);
        for (const QString& file : kTableFiles)
            shown << file + u": "_s + QString::fromUtf8(readFileBytes(programFilePath(file)));
        // Only the existence of the snapshot is recorded, not its content.
        shown << u"snapshot 0.bmp: %1"_s.arg(QFile::exists(programFilePath(u"0.bmp"_s)));
        return shown;
    }
};

TEST_F(SpinFieldInputTest, ADrawingButtonRefusesATextThatIsNoWholeNumberAndChangesNothing) {
    struct Row {
        const char* page;
        const char* field;
        const char* valid;
        std::vector<const char*> buttons;
        QString text;
        Entry entry;
    };
    // Each field comes once typed and once pasted, with a decimal point or an exponent in the
    // text. A form such as 1e1 equals ten as a number but is still refused as a whole number. The
    // first row types 5, presses btn29 without a message, types 12.5, presses again and expects
    // the message for 12.5, then does the same with btn28.
    const Row rows[] = {
        {"矩阵", "se5", "5", {"btn29", "btn28"}, u"12.5"_s, Entry::Typed},
        {"矩阵", "se5", "5", {"btn29", "btn28"}, u"2.5"_s, Entry::Pasted},
        {"矩阵", "se8", "2800", {"btn29"}, u"2800.5"_s, Entry::Typed},
        {"矩阵", "se8", "2800", {"btn29"}, u"2800.5"_s, Entry::Pasted},
        {"矩阵", "se10", "2", {"btn29"}, u"2.5"_s, Entry::Typed},
        {"矩阵", "se10", "2", {"btn29"}, u"1e5"_s, Entry::Pasted},
        {"矩阵", "se112", "6", {"btn29", "btn28"}, u"1e5"_s, Entry::Typed},
        {"矩阵", "se112", "6", {"btn29", "btn28"}, u"6.5"_s, Entry::Pasted},
        {"矩阵", "se9", "2", {"btn28"}, u"2.5"_s, Entry::Typed},
        {"矩阵", "se9", "2", {"btn28"}, u"1e2"_s, Entry::Pasted},
        {"江恩六角形", "se1", "8", {"btn19"}, u"12.5"_s, Entry::Typed},
        {"江恩六角形", "se1", "8", {"btn19"}, u"8.5"_s, Entry::Pasted},
        {"江恩六角形", "se2", "2", {"btn12"}, u"2.5"_s, Entry::Typed},
        {"江恩六角形", "se2", "2", {"btn12"}, u"1e1"_s, Entry::Pasted},
        {"江恩六角形", "se3", "2", {"btn21"}, u"2.5"_s, Entry::Typed},
        {"江恩六角形", "se3", "2", {"btn21"}, u"2.5"_s, Entry::Pasted},
        {"江恩六角形", "se4", "2023", {"btn21"}, u"2023.5"_s, Entry::Typed},
        {"江恩六角形", "se4", "2023", {"btn21"}, u"2.5e3"_s, Entry::Pasted},
        {"轮中轮", "se6", "2", {"btn26"}, u"2.5"_s, Entry::Typed},
        {"轮中轮", "se6", "2", {"btn26"}, u"1e1"_s, Entry::Pasted},
        {"轮中轮", "se7", "2023", {"btn26"}, u"2023.5"_s, Entry::Typed},
        {"轮中轮", "se7", "2023", {"btn26"}, u"2023.5"_s, Entry::Pasted},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.page) + " " + row.field + " " +
                     (row.entry == Entry::Typed ? "typed " : "pasted ") + row.text.toStdString());
        bringToFront(row.page);
        for (const char* button : row.buttons) {
            SCOPED_TRACE(std::string("pressed ") + button);
            // A figure drawn from whole numbers, and a snapshot to keep.
            enter(row.field, QString::fromLatin1(row.valid), Entry::Typed);
            // The valid press must go through silently, or the later comparison would have no
            // drawn figure to hold against.
            ASSERT_EQ(press(button), QStringList());
            // Written after the valid press and before results() is taken, so the refused press
            // alone can account for a missing file. Two bytes do, as only existence is compared.
            writeFileBytes(programFilePath(u"0.bmp"_s), "BM");
            const QStringList before = results();

            enter(row.field, row.text, row.entry);
            EXPECT_EQ(shownIn(row.field), row.text) << "as entered";
            // Exactly one message is expected, so a button and its worker may not both complain.
            EXPECT_EQ(press(button), QStringList{integerError(row.text)});
            EXPECT_EQ(shownIn(row.field), row.text) << "after the focus left";
            EXPECT_EQ(results(), before) << "nothing changed";
        }
        // Buttons read several fields: btn29 is listed for se5 and for se8. A 2.5 left in se5
        // would make the valid press of the se8 rows fail.
        enter(row.field, QString::fromLatin1(row.valid), Entry::Typed);
    }
}

TEST_F(SpinFieldInputTest, AWorkerRefusesAFieldChangedSinceTheClickToNoWholeNumber) {
    struct Row {
        const char* page;
        const char* setUp;  // a radio button to click first, or ""
        const char* button;
        const char* timer;
        const char* field;
        QString table;
    };
    // For btn12 the radio button decides which timer is armed, tmr3 after rb3 and tmr2 after rb4,
    // so both workers get a row.
    const Row rows[] = {
        {"江恩六角形", "rb3", "btn12", "tmr3", "se2", hexagon::kTimeTableFile},
        {"江恩六角形", "rb4", "btn12", "tmr2", "se2", hexagon::kTimeTableFile},
        {"江恩六角形", "", "btn21", "tmr4", "se3", hexagon::kTimePriceTableFile},
        {"江恩六角形", "", "btn21", "tmr4", "se4", hexagon::kTimePriceTableFile},
        {"轮中轮", "", "btn26", "tmr5", "se6", wheel::kTableFile},
        {"轮中轮", "", "btn26", "tmr5", "se7", wheel::kTableFile},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + " then " + row.field);
        bringToFront(row.page);
        if (*row.setUp) click(named<QRadioButton>(QString::fromUtf8(row.setUp)));
        // An earlier press may have left the table behind; with it gone, a file found at the end
        // can only come from this row.
        QFile::remove(programFilePath(row.table));
        enter(row.field, u"1"_s, Entry::Typed);
        auto* timer = window.findChild<QTimer*>(QString::fromUtf8(row.timer));
        // Clicks without press(), which would run the armed worker at once and leave no moment to
        // change the field.
        ASSERT_EQ(
            messageBoxesDuring([&] { click(named<QPushButton>(QString::fromUtf8(row.button))); }),
            QStringList());
        // Shows that the click accepted the 1 and left the work to the timer, so the refusal below
        // comes from the worker's own reading of the field.
        ASSERT_TRUE(timer->isActive());
        enter(row.field, u"2.5"_s, Entry::Pasted);
        EXPECT_EQ(messageBoxesDuring([&] { runWorker(timer); }),
                  QStringList{integerError(u"2.5"_s)});
        EXPECT_FALSE(QFile::exists(programFilePath(row.table))) << "no table";
        // After the refusal every label on the page must still have an empty tooltip.
        for (const FigureCanvas* canvas : page->findChildren<FigureCanvas*>())
            for (const FigureLabel& label : canvas->labels())
                EXPECT_EQ(label.tooltip, QString()) << "label " << label.number;
        // The se3 and se4 rows share btn21, so a 2.5 left in se3 would spoil the click in the se4
        // row.
        enter(row.field, u"1"_s, Entry::Typed);
    }
}

}  // namespace
