/*
 * Drives the line tools through the whole window, as a user would: draw a figure, press a tool,
 * drag on the picture, then undo, save, resize or change page. The first tool command copies the
 * figure from its drawing surface into a picture widget, which then takes the strokes. All pages
 * share one DrawingSession, whose counter numbers the snapshot files, so several tests check what
 * one page's actions do to another's picture. Expected images are taken from the surface or
 * picture just before the action under test. The files are written by a worker, so tests wait for
 * it before they look at them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <iterator>
#include <optional>

#include "core/base/Colors.h"
#include "core/base/Rounding.h"
#include "core/figures/DrawingSession.h"
#include "core/files/BitmapFile.h"
#include "core/files/ProgramFolder.h"
#include "core/files/SnapshotStore.h"
#include "support/Files.h"
#include "support/PageTest.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/LineToolBar.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/pages/Grid9Page.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/RunChartPage.h"
#include "ui/pages/WheelPage.h"

using namespace drawing;
using namespace Qt::StringLiterals;

namespace {

// QImage::pixel returns QRgb, so the TColor is converted once for comparing.
const QRgb kMoneyGreen = tColorRgb(colors::clMoneyGreen);

// The whole window; the line tools are driven through its bars and pictures.
class LineToolPagesTest : public PageTest {
protected:
    // findChild sees only widgets that exist, so all pages are built before the lookups. A failed
    // assertion here keeps the test body from running with null pages.
    void SetUp() override {
        showPage(u"矩阵"_s);
        buildAllPages(window);
        runChart = window.findChild<RunChartPage*>();
        hexagon = window.findChild<HexagonPage*>();
        wheel = window.findChild<WheelPage*>();
        ASSERT_TRUE(runChart && hexagon && wheel);
    }

    // Searches the whole window by object name, which works because the names differ across the
    // three bars.
    void press(const QString& button) { click(control<QToolButton>(window, button)); }

    // Press at the first point, move through the rest, release at the last.
    static void drag(FigureCanvas* picture, std::initializer_list<QPoint> points) {
        // The list must not be empty, since its first and last points are dereferenced. One point
        // is enough: it is pressed, moved to and released in place, which suits the tools that
        // draw through the centre.
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, *points.begin());
        for (const QPoint& point : points) QTest::mouseMove(picture, point);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, *(points.end() - 1));
    }

    // The files the session's worker writes, once it has written what it was given.
    bool snapshotExists(int number) { return QFile::exists(written(snapshotPath(number))); }
    // Handing the path back lets the wait be wrapped around any use of it, so a file is not looked
    // for while its write is still queued.
    QString written(const QString& path) {
        window.drawingSession().waitForWrites();
        return path;
    }

    // The new colours of the pixels of column x, rows top .. bottom, that differ.
    static std::vector<QRgb> columnChanges(const QImage& before, const QImage& after, int x,
                                           int top, int bottom) {
        // Both end rows are included. A colour is added once for each differing pixel, from the
        // top down, so the size is also the number of changed pixels.
        std::vector<QRgb> colours;
        for (int y = top; y <= bottom; ++y)
            if (before.pixel(x, y) != after.pixel(x, y)) colours.push_back(after.pixel(x, y));
        return colours;
    }

    // Maximises the window from the figures' popup menu, as a user would.
    void maximise(FigureCanvas* surface) {
        // The wait runs the event loop, so the resize can reach the pages before the caller looks
        // at them.
        chooseFromContextMenu(surface, control<QAction>(window, u"N4"_s));
        QTest::qWait(50);
    }

    // A price run chart of 81 cells centred in the area; the area's left
    // 100 pixels stay clMoneyGreen.
    QImage drawRunChart() {
        // The returned image is the reference for later captures. It has to be taken before a tool
        // is pressed, because the capture empties the chart.
        click(runChart->btn29);
        EXPECT_EQ(runChart->chart().cellCount(), 81);
        return runChart->pb3->render();
    }

    const DrawingSession& session() const { return window.drawingSession(); }

    // A figure page as the line tools see it: its drawing button, one of its
    // tool buttons, its save button, its surface and its picture.
    struct FigurePage {
        // The pointers belong to the window's pages; this struct only borrows them and can be
        // copied freely.
        const char* caption;
        QPushButton* draw;
        const char* tool;
        const char* save;
        FigureCanvas* surface;
        FigureCanvas* picture;
    };
    FigurePage matrix() const {
        // Line25 is the arrow of rztlbr3 and Line30 its save button. The two functions below name
        // the same two rows of the other bars.
        return {"矩阵", runChart->btn29, "Line25", "Line30", runChart->pb3, runChart->img6};
    }
    FigurePage hexagonStudy() const {
        return {"江恩六角形", hexagon->btn19, "Line9", "Line14", hexagon->pb1, hexagon->img4};
    }
    FigurePage wheelFigure() const {
        return {"轮中轮", wheel->btn26, "Line3", "LineSave_1", wheel->pb2, wheel->img7};
    }

    // Draws the page's figure, captures it with an arrow tool and draws an
    // arrow on it; returns the annotated picture.
    QImage annotate(const FigurePage& figure) {
        // The order matters: pressing the tool captures what is drawn at that moment, and the drag
        // needs the picture which that capture fills.
        showPage(QString::fromUtf8(figure.caption));
        click(figure.draw);
        press(QString::fromLatin1(figure.tool));
        drag(figure.picture, {{40, 30}, {150, 120}});
        return figure.picture->image();
    }

    // Runs `action`, answers every question box it asks with `answer`, and
    // returns the questions' texts.
    static QStringList answering(QMessageBox::StandardButton answer,
                                 const std::function<void()>& action) {
        // A box without the wanted button is closed with Ok, so a plain message cannot leave the
        // action waiting in its modal loop.
        QStringList texts;
        answerDialogsDuring<QMessageBox>(action, [&](QMessageBox* box) {
            texts << box->text();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->done(QMessageBox::Ok);
        });
        return texts;
    }

    RunChartPage* runChart = nullptr;
    HexagonPage* hexagon = nullptr;
    WheelPage* wheel = nullptr;
};

TEST_F(LineToolPagesTest, EachFigurePageHasItsBarOnTheRightEdge) {
    struct Case {
        const char* caption;
        const char* bar;
        const char* firstButton;
    };
    const Case cases[] = {{"矩阵", "rztlbr3", "Line24"},
                          {"江恩六角形", "rztlbr2", "Line8"},
                          {"轮中轮", "rztlbr1", "Line2"}};
    for (const Case& k : cases) {
        showPage(QString::fromUtf8(k.caption));
        auto* bar = named<LineToolBar>(QString::fromLatin1(k.bar));
        ASSERT_NE(bar, nullptr) << k.caption;
        EXPECT_TRUE(bar->isVisible()) << k.caption;
        // QRect::right() is x + width - 1, so a bar flush with the edge ends at page->width() - 1,
        // not at the width itself.
        EXPECT_EQ(bar->geometry().right(), page->width() - 1) << k.caption;
        EXPECT_EQ(bar->button(LineToolBar::Command::Line)->objectName(),
                  QString::fromLatin1(k.firstButton));
        // Nothing of the page lies under the buttons.
        for (const LineToolBar::Row& row : LineToolBar::rows) {
            QToolButton* button = bar->button(row.command);
            // The button's geometry is relative to the bar, so the bar's position is added to get
            // page coordinates. childAt then returns the widget seen at that point, and one lying
            // over the button would be returned in its place.
            const QPoint middle = button->geometry().center() + bar->pos();
            EXPECT_EQ(page->childAt(middle), button) << k.caption << " row " << int(row.command);
        }
    }
}

// What a line-tool command visibly changes: the drawing state, the save dialog,
// the picture.
struct ToolEffect {
    // Two of these, taken before and after a click, show what it did. The dialogs field counts
    // calls of the file chooser, not boxes on the screen.
    std::uint8_t toolMode = tool::None;
    TColor penColour = 0;
    int penWidth = 0;
    int dialogs = 0;
    QImage picture;

    // Compares all members, the picture by its content, so a click that changes something besides
    // its own setting fails too.
    friend bool operator==(const ToolEffect&, const ToolEffect&) = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. The picture
// is reduced to a hash of its bytes, and std::dec is restored so that the width after the colour
// is not printed in hex.
void PrintTo(const ToolEffect& e, std::ostream* out) {
    *out << "tool " << int(e.toolMode) << ", pen " << std::hex << e.penColour << std::dec
         << ", width " << e.penWidth << ", " << e.dialogs << " dialogs, picture "
         << qHashBits(e.picture.constBits(), std::size_t(e.picture.sizeInBytes()));
}

// Works in two parts: the static table of the bar is compared with the rows written out here, then
// each button on the three bars is clicked and its effect compared with the row's prediction.
TEST_F(LineToolPagesTest, EveryRowOfEveryBarShowsItsCommandAndRunsItsHandler) {
    using enum LineToolBar::Command;
    using Handler = void (LineToolCommands::*)();
    struct Row {
        LineToolBar::Command command;
        // Indexed by bar number less one, the same order as the pages array further down.
        std::array<const char*, 3> names;  // rztlbr1, rztlbr2, rztlbr3
        const char* toolTip;
        Handler handler;
        // What the click changes; the undo puts back the captured figure.
        std::function<void(ToolEffect&)> change;
    };
    // These three helpers return a function that sets one field of the expected effect and leaves
    // the rest as it was before the click.
    const auto toolMode = [](std::uint8_t mode) {
        return [mode](ToolEffect& e) { e.toolMode = mode; };
    };
    const auto pen = [](TColor colour) {
        return [colour](ToolEffect& e) { e.penColour = colour; };
    };
    const auto width = [](int w) { return [w](ToolEffect& e) { e.penWidth = w; }; };
    // Declared ahead of the rows because the Undo row holds a reference to it. It is filled anew
    // for each bar, and the row reads it only when its change is applied.
    QImage captured;
    const Row rows[] = {
        {Line,
         {"Line2", "Line8", "Line24"},
         "直线：画一条穿过图形中心的直线",
         &LineToolCommands::Line2Click,
         toolMode(tool::Line)},
        {Arrow,
         {"Line3", "Line9", "Line25"},
         "箭头：从按下处拖到箭头所指处",
         &LineToolCommands::Line3Click,
         toolMode(tool::Arrow)},
        {Rectangle,
         {"Line4", "Line10", "Line26"},
         "矩形：拖出一个矩形框",
         &LineToolCommands::Line4Click,
         toolMode(tool::Rectangle)},
        {Ellipse,
         {"Line5", "Line11", "Line27"},
         "椭圆：拖出一个椭圆",
         &LineToolCommands::Line5Click,
         toolMode(tool::Ellipse)},
        {Cross,
         {"Line6", "Line12", "Line28"},
         "十字线：画穿过图形中心的十字线",
         &LineToolCommands::Line6Click,
         toolMode(tool::Cross)},
        {Star,
         {"Line7", "Line13", "Line29"},
         "米字线：画穿过图形中心的八方向射线",
         &LineToolCommands::Line7Click,
         toolMode(tool::Star)},
        {Save,
         {"LineSave_1", "Line14", "Line30"},
         "保存：把图片保存为BMP文件",
         &LineToolCommands::LineSave_1Click,
         [](ToolEffect& e) { ++e.dialogs; }},
        {PenRed,
         {"LineCR", "Line15", "Line31"},
         "红色画笔",
         &LineToolCommands::LineCRClick,
         pen(LineCR)},
        {PenOrange,
         {"LineCO", "Line16", "Line32"},
         "橙色画笔",
         &LineToolCommands::LineCOClick,
         pen(LineCO)},
        {PenYellow,
         {"LineCY", "Line17", "Line33"},
         "黄色画笔",
         &LineToolCommands::LineCYClick,
         pen(LineCY)},
        {PenGreen,
         {"LineCg", "Line18", "Line34"},
         "绿色画笔",
         &LineToolCommands::LineCgClick,
         pen(LineCg)},
        {PenBlue,
         {"LineCB", "Line19", "Line35"},
         "蓝色画笔",
         &LineToolCommands::LineCBClick,
         pen(LineCB)},
        {WidthLarge,
         {"LineFontLager", "Line20", "Line36"},
         "粗线：线宽4像素",
         &LineToolCommands::LineFontLagerClick,
         width(4)},
        {WidthMedium,
         {"LineFontm", "Line21", "Line37"},
         "中线：线宽2像素",
         &LineToolCommands::LineFontmClick,
         width(2)},
        {WidthSmall,
         {"LineFontL", "Line22", "Line38"},
         "细线：线宽1像素",
         &LineToolCommands::LineFontLClick,
         width(1)},
        {Undo,
         {"Line1", "Line23", "Line39"},
         "撤销：撤销上一笔（Ctrl+Z）",
         &LineToolCommands::Line1Click,
         [&](ToolEffect& e) { e.picture = captured; }},
    };

    // The one table the bars and the commands read.
    ASSERT_EQ(std::size(rows), LineToolBar::rows.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The addresses are compared, not just the contents: row() must return the entry of this
        // very table, not a copy of it.
        const LineToolBar::Row& row = LineToolBar::rows[i];
        EXPECT_EQ(row.command, rows[i].command) << i;
        EXPECT_EQ(&LineToolBar::row(rows[i].command), &row) << i;
        for (std::size_t bar = 0; bar < 3; ++bar)
            EXPECT_EQ(QString::fromUtf16(row.names[bar]), QString::fromLatin1(rows[i].names[bar]));
        EXPECT_EQ(QString::fromUtf16(row.toolTip), QString::fromUtf8(rows[i].toolTip));
        EXPECT_TRUE(row.handler == rows[i].handler) << rows[i].names[0] << " runs another handler";
    }

    int dialogs = 0;
    // An empty optional means the user cancelled, so the save command is counted without writing a
    // file.
    window.lineToolCommands()->setFileChooser([&](QWidget*) {
        ++dialogs;
        return std::optional<QString>();
    });
    // The order must follow the bar numbers, since index 0 is paired with names[0] and with
    // "rztlbr1".
    const std::array<FigurePage, 3> pages = {wheelFigure(), hexagonStudy(), matrix()};
    for (std::size_t bar = 0; bar < pages.size(); ++bar) {
        const FigurePage& figure = pages[bar];
        SCOPED_TRACE(figure.caption);
        // The figure captured into the picture with an arrow drawn on it, so
        // the undo shows.
        showPage(QString::fromUtf8(figure.caption));
        click(figure.draw);
        press(QString::fromLatin1(figure.tool));
        // Taken between the capture and the stroke, so it is the figure alone, which is what the
        // undo has to bring back.
        captured = figure.picture->image();
        drag(figure.picture, {{40, 30}, {150, 120}});
        ASSERT_NE(figure.picture->image(), captured);

        auto* toolBar = named<LineToolBar>(u"rztlbr%1"_s.arg(bar + 1));
        ASSERT_NE(toolBar, nullptr);
        // Reads the live state at each call, so calling it before and after the click gives two
        // independent records.
        const auto effect = [&] {
            return ToolEffect{session().toolMode, session().penColour, session().penWidth, dialogs,
                              figure.picture->image()};
        };
        // From the bottom up, so that every click changes what it sets: the
        // red pen after the orange one, the arrow after the rectangle.
        for (auto row = std::rbegin(rows); row != std::rend(rows); ++row) {
            // Undo comes first, while the arrow is still on the picture. The next bar starts with
            // width 4 and the red pen left by this one, so its first width click (1) and first pen
            // click (blue) are changes again.
            const QString name = QString::fromLatin1(row->names[bar]);
            SCOPED_TRACE(name.toStdString());
            auto* button = named<QToolButton>(name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button, toolBar->button(row->command));
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(row->toolTip));
            ASSERT_FALSE(button->icon().isNull());
            // QImage equality also depends on the pixel format, so both sides are brought to the
            // same one first.
            EXPECT_EQ(
                button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                lineToolIcon(row->command).toImage().convertToFormat(QImage::Format_ARGB32));

            // The prediction starts from the state just before the click. The assertion after it
            // rejects a row whose change equals the present state, where a dead button would pass.
            ToolEffect expected = effect();
            row->change(expected);
            ASSERT_NE(expected, effect()) << "the click would show nothing";
            click(button);
            EXPECT_EQ(effect(), expected);
        }
    }
}

TEST_F(LineToolPagesTest, CaptureStrokesAndUndosOnTheRunChart) {
    const QImage chart = drawRunChart();
    EXPECT_FALSE(session().figureFrozen());

    // The first tool command freezes the chart, cells and star, into img6.
    press(u"Line26"_s);  // rectangle
    EXPECT_TRUE(session().figureFrozen());
    EXPECT_TRUE(runChart->img6->isVisible());
    EXPECT_FALSE(runChart->pb3->isVisible());
    EXPECT_TRUE(runChart->chart().isEmpty()) << "the cells are pixels now";
    EXPECT_EQ(runChart->img6->image(), chart);
    // The capture leaves the chart in two files, test.bmp and snapshot 0. Snapshot 0 is the floor
    // that undo returns to.
    EXPECT_EQ(loadBitmapFile(written(programFilePath(u"test.bmp"_s))), chart);
    EXPECT_EQ(loadBitmapFile(written(snapshotPath(0))), chart);

    FigureCanvas* img6 = runChart->img6;
    // The second move shrinks the outline's right side from x = 70 to x = 60. Strokes are XORed
    // onto the picture, so drawing the first outline again removes it, and (70, 50) must be back
    // to the background.
    drag(img6, {{20, 20}, {70, 90}, {60, 100}});
    // On the top edge. The red pen is 0xC0DC3F, and clMoneyGreen 0xC0DCC0 XOR 0xC0DC3F = 0x0000FF,
    // pure red as a TColor.
    EXPECT_EQ(img6->image().pixel(40, 20), tColorRgb(0x000000FF)) << "red on clMoneyGreen";
    EXPECT_EQ(img6->image().pixel(70, 50), kMoneyGreen) << "the first outline went again";
    press(u"Line35"_s);  // blue
    press(u"Line27"_s);  // ellipse; the chart is frozen, no second capture
    drag(img6, {{10, 200}, {90, 300}});
    // The ellipse spans x from 10 to 90, so column 50 meets its top near row 200. Rows 190 to 210
    // miss the rectangle above and the ellipse's lower half, which leaves a single changed pixel.
    EXPECT_EQ(columnChanges(chart, img6->image(), 50, 190, 210),
              (std::vector<QRgb>{tColorRgb(0x00FF0000)}))
        << "the ellipse's top in blue on clMoneyGreen";
    press(u"Line36"_s);  // 4 pixels wide
    press(u"Line29"_s);  // star
    drag(img6, {{300, 300}, {329, 310}});
    // Only the three strokes count; choosing a colour, width or tool does not. Snapshot n is the
    // picture after n strokes.
    EXPECT_EQ(session().snapshotCounter(), 3);
    EXPECT_EQ(loadBitmapFile(written(snapshotPath(3))), img6->image());

    // Each undo steps the counter back and removes the snapshot it left: from 3 to 2, and file 3
    // is gone.
    for (const int expected : {2, 1, 0}) {
        press(u"Line39"_s);
        EXPECT_EQ(session().snapshotCounter(), expected);
        EXPECT_FALSE(snapshotExists(expected + 1));
    }
    EXPECT_EQ(img6->image(), chart);
    press(u"Line39"_s);  // nothing earlier than the captured chart
    EXPECT_EQ(img6->image(), chart);

    // After undoing to 0 the numbering starts over, so the new stroke is snapshot 1 again.
    drag(img6, {{300, 300}, {329, 310}});
    EXPECT_EQ(session().snapshotCounter(), 1);
    EXPECT_EQ(loadBitmapFile(written(snapshotPath(1))), img6->image());
}

TEST_F(LineToolPagesTest, CtrlZUndoesWhateverHasTheFocus) {
    const QImage chart = drawRunChart();
    press(u"Line24"_s);  // line through the centre
    // One point is enough, as the line is fixed by the centre and the pointer.
    drag(runChart->img6, {{50, 50}});
    ASSERT_NE(runChart->img6->image(), chart);
    // The tab was clicked last: the focus is on the tab bar, not on the page.
    auto* tabs = control<QTabWidget>(window, u"rzpgcntrl1"_s)->tabBar();
    window.activateWindow();
    // The key must arrive in an active window, and activation is asynchronous, hence the wait
    // before the focus is set.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runChart->img6->image(), chart);
    EXPECT_EQ(session().snapshotCounter(), 0);

    // A page without a tool bar has no undo key: the stroke on img8 stays.
    showPage(u"九九格"_s);
    auto* img8 = named<FigureCanvas>(u"img8"_s);
    // img8 takes the stroke with the tool chosen on the earlier page. The counter goes from 0 to 1
    // and must still be 1 after the key.
    drag(img8, {{250, 60}});
    const QImage stroked = img8->image();
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(img8->image(), stroked);
    EXPECT_EQ(session().snapshotCounter(), 1);
}

TEST_F(LineToolPagesTest, ChK3MakesTheLineARayFromTheCentre) {
    drawRunChart();
    click(runChart->chk3);
    press(u"Line24"_s);
    // Taken after the tool press, so the capture is already in it and only the stroke can differ.
    const QImage before = runChart->img6->image();
    // The centre of img6 (458 x 420) is (229, 210); the pointer is 200 to its left.
    drag(runChart->img6, {{29, 210}});
    const QImage after = runChart->img6->image();
    EXPECT_NE(after.pixel(60, 210), before.pixel(60, 210));
    // A full line would be mirrored about x = 229 and reach 229 + 200 = 429, so x = 400 would have
    // changed.
    EXPECT_EQ(after.pixel(400, 210), before.pixel(400, 210)) << "no mirror half";
}

TEST_F(LineToolPagesTest, SavingAnUncapturedRunChartCapturesItFirst) {
    const QImage chart = drawRunChart();
    QTemporaryDir folder;
    window.lineToolCommands()->setFileChooser(
        [&](QWidget*) { return std::optional(folder.filePath(u"chart.BMP"_s)); });
    press(u"Line30"_s);
    EXPECT_TRUE(session().figureFrozen());
    EXPECT_TRUE(runChart->img6->isVisible());
    EXPECT_TRUE(runChart->chart().isEmpty());
    // The typed ".BMP" ends up as ".bmp", and the exact list also shows that no second file was
    // made.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"chart.bmp"_s});
    EXPECT_EQ(loadBitmapFile(folder.filePath(u"chart.bmp"_s)), chart);

    // Cancelled: a new chart is still captured, and nothing is written.
    drawRunChart();
    window.lineToolCommands()->setFileChooser([](QWidget*) { return std::optional<QString>(); });
    press(u"Line30"_s);
    EXPECT_TRUE(session().figureFrozen());
    EXPECT_TRUE(runChart->img6->isVisible());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);

    window.lineToolCommands()->setFileChooser(
        [](QWidget*) { return std::optional(u"/nonexistent/folder/chart"_s); });
    // The chosen name has no extension, so the message must show the path with ".bmp" added, the
    // one that was really tried.
    const QString error = messageBoxDuring([&] { press(u"Line30"_s); });
    EXPECT_TRUE(error.startsWith(u"Cannot create file \"/nonexistent/folder/chart.bmp\""_s))
        << error.toStdString();
}

TEST_F(LineToolPagesTest, AnAnnotatedPictureSurvivesAFigureDrawnOnAnotherPage) {
    // A figure drawn elsewhere clears the shared capture flag; the picture of
    // this page already holds its figure and the user's strokes, and a tool
    // command or a save must neither wipe it nor write the emptied surface.
    const std::pair<FigurePage, FigurePage> cases[] = {{matrix(), wheelFigure()},
                                                       {matrix(), hexagonStudy()},
                                                       {hexagonStudy(), wheelFigure()},
                                                       {hexagonStudy(), matrix()},
                                                       {wheelFigure(), matrix()}};
    QTemporaryDir folder;
    int saves = 0;
    for (const auto& [annotated, other] : cases) {
        const std::string name = std::string(annotated.caption) + " after " + other.caption;
        const QImage picture = annotate(annotated);
        showPage(QString::fromUtf8(other.caption));
        click(other.draw);
        // Makes sure the shared flag really was cleared, without which the case would prove
        // nothing.
        ASSERT_FALSE(session().figureFrozen()) << name;

        showPage(QString::fromUtf8(annotated.caption));
        // The same arrow tool again: with the flag cleared this command could capture anew, and
        // the surface it would copy is empty by now.
        press(QString::fromLatin1(annotated.tool));
        EXPECT_EQ(annotated.picture->image(), picture) << name;
        EXPECT_TRUE(annotated.picture->isVisible()) << name;
        EXPECT_FALSE(annotated.surface->isVisible()) << name;

        // A new number for each case keeps the names apart, so no question about replacing a file
        // comes up.
        const QString saved = folder.filePath(QString::number(++saves));
        window.lineToolCommands()->setFileChooser([&](QWidget*) { return std::optional(saved); });
        press(QString::fromLatin1(annotated.save));
        EXPECT_EQ(loadBitmapFile(saved + u".bmp"_s), picture) << name;
        EXPECT_EQ(annotated.picture->image(), picture) << name;
    }
}

TEST_F(LineToolPagesTest, AFigureDrawnAfterACaptureIsSeenOnItsSurface) {
    struct Case {
        const char* caption;
        QPushButton* draw;
        const char* tool;
        FigureCanvas* surface;
        FigureCanvas* picture;
        QGroupBox* box;
    };
    // Three drawing buttons share the hexagon page's surface and picture, and the wheel has one.
    // Each must bring its surface back after a capture has hidden it.
    const Case cases[] = {
        {"江恩六角形", hexagon->btn19, "Line8", hexagon->pb1, hexagon->img4, hexagon->rzgrpbx8},
        {"江恩六角形", hexagon->btn12, "Line8", hexagon->pb1, hexagon->img4, hexagon->rzgrpbx8},
        {"江恩六角形", hexagon->btn21, "Line8", hexagon->pb1, hexagon->img4, hexagon->rzgrpbx8},
        {"轮中轮", wheel->btn26, "Line2", wheel->pb2, wheel->img7, wheel->rzgrpbx15},
    };
    const QRgb yellow = qRgb(255, 255, 0);
    // The yellow axes of the figure as the screen shows the box.
    auto yellowShown = [](QWidget* box) {
        // grab() paints the box with its visible children, so a surface hidden or covered by the
        // picture yields no yellow, even if its own image were right. The alpha byte is set before
        // comparing because qRgb gives opaque colours.
        const QImage shown = box->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += (shown.pixel(x, y) | 0xFF000000u) == yellow;
        return count;
    };
    for (const Case& k : cases) {
        const std::string name = k.draw->objectName().toStdString();
        showPage(QString::fromUtf8(k.caption));
        click(k.draw);
        press(QString::fromLatin1(k.tool));
        ASSERT_TRUE(k.picture->isVisible()) << name;
        // Draw again, and again after leaving the page and coming back.
        for (int round = 0; round < 2; ++round) {
            // Round 0 draws while the captured picture is showing on the same page. The tool press
            // then captures again, so round 1 draws after a capture and a trip to another page.
            click(k.draw);
            EXPECT_TRUE(k.surface->isVisible()) << name << " round " << round;
            EXPECT_FALSE(k.picture->isVisible()) << name << " round " << round;
            EXPECT_FALSE(window.figureLabels().labels().empty()) << name << " round " << round;
            EXPECT_GT(yellowShown(k.box), 100) << name << " round " << round;
            press(QString::fromLatin1(k.tool));
            showPage(u"九九格"_s);
            showPage(QString::fromUtf8(k.caption));
        }
    }
}

TEST_F(LineToolPagesTest, SavingAsksBeforeReplacingTheFileItWillWrite) {
    drawRunChart();
    QTemporaryDir folder;
    const QString existing = folder.filePath(u"mychart.bmp"_s);
    // Not a readable bitmap, so an untouched file is compared byte by byte and a replaced one by
    // loading it.
    const QByteArray old = "BM old picture";
    struct Case {
        const char* typed;
        QMessageBox::StandardButton answer;
        bool asked;
        bool replaced;
    };
    // The dialog itself asks about a typed name that exists; a name the
    // ".bmp" rule changes is asked about here.
    const Case cases[] = {{"mychart", QMessageBox::No, true, false},
                          {"mychart.BMP", QMessageBox::No, true, false},
                          {"mychart.bmp", QMessageBox::No, false, true},
                          {"mychart", QMessageBox::Yes, true, true}};
    for (const Case& k : cases) {
        // Restores the old file for each case, as the third one replaces it.
        writeFileBytes(existing, old);
        window.lineToolCommands()->setFileChooser(
            [&](QWidget*) { return std::optional(folder.filePath(QString::fromUtf8(k.typed))); });
        const QStringList questions = answering(k.answer, [&] { press(u"Line30"_s); });
        EXPECT_EQ(questions, k.asked ? QStringList{u"文件“%1”已存在，要替换吗？"_s.arg(existing)}
                                     : QStringList())
            << k.typed;
        if (k.replaced)
            EXPECT_EQ(loadBitmapFile(existing), runChart->img6->image()) << k.typed;
        else
            EXPECT_EQ(readFileBytes(existing), old) << k.typed;
        // One file in the folder means that nothing was left under the name as typed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"mychart.bmp"_s});
    }
}

TEST_F(LineToolPagesTest, TheHexagonIsCapturedWithItsLabelsAndTakesTintedStrokes) {
    showPage(u"江恩六角形"_s);
    click(hexagon->btn19);
    ASSERT_FALSE(window.figureLabels().labels().empty());
    // Rendered while the labels still exist; the tool press clears them from both the window and
    // the surface.
    const QImage figure = hexagon->pb1->render();
    press(u"Line8"_s);  // line through the centre
    EXPECT_TRUE(hexagon->img4->isVisible());
    EXPECT_FALSE(hexagon->pb1->isVisible());
    EXPECT_TRUE(window.figureLabels().labels().empty());
    EXPECT_TRUE(hexagon->pb1->labels().empty());
    EXPECT_EQ(hexagon->img4->image(), figure) << "labels included";

    // Each pixel under a stroke becomes its old colour XOR the pen, so the
    // figure's white shows each pen's tint.
    FigureCanvas* img4 = hexagon->img4;
    const QPoint centre = figureCentre(img4->size());
    const QRgb white = tColorRgb(colors::clWhite);
    struct Case {
        const char* pen;
        TColor value;
        TColor onWhite;
    };
    // On white the result is the pen's complement: red 0xC0DC3F gives 0xFFFFFF XOR 0xC0DC3F =
    // 0x3F23C0, written as the TColor 0x003F23C0.
    const Case cases[] = {{"Line15", LineCR, 0x003F23C0}, {"Line19", LineCB, 0x00C0233F}};
    int row = 0;
    for (const Case& k : cases) {
        press(QString::fromLatin1(k.pen));
        // Offsets 10 and 20 give the two lines different slopes, so the second runs mostly over
        // white and not over the first one's tint.
        row += 10;  // a line a little off the horizontal axis
        const QImage before = img4->image();
        drag(img4, {centre + QPoint(230, row)});
        const QImage& after = img4->image();
        int tinted = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QRgb old = before.pixel(x, y), now = after.pixel(x, y);
                if (old == now) continue;
                // Both colours have alpha 0xFF, which XOR cancels to 0; the last term puts it
                // back, so opaque pixels compare equal.
                ASSERT_EQ(now, old ^ tColorRgb(k.value) ^ 0xFF000000u) << k.pen << " " << x;
                // Counts only white pixels that took the expected tint; changed pixels of other
                // colours are covered by the assertion above.
                tinted += old == white && now == tColorRgb(k.onWhite);
            }
        }
        // Without this the loop would also pass if no stroke had been drawn.
        EXPECT_GT(tinted, 300) << k.pen;
    }
    EXPECT_EQ(session().snapshotCounter(), 2);
}

TEST_F(LineToolPagesTest, LeavingMatrixOrHexagonOrResizingDeletesTheSnapshots) {
    drawRunChart();
    press(u"Line26"_s);
    drag(runChart->img6, {{20, 20}, {60, 60}});
    ASSERT_TRUE(snapshotExists(0) && snapshotExists(1));
    showPage(u"九九格"_s);
    EXPECT_FALSE(snapshotExists(0) || snapshotExists(1));
    EXPECT_EQ(session().snapshotCounter(), 0);
    // Leaving the page removes the numbered snapshots but not test.bmp.
    EXPECT_TRUE(QFile::exists(written(programFilePath(u"test.bmp"_s))));

    showPage(u"江恩六角形"_s);
    click(hexagon->btn19);
    press(u"Line10"_s);
    drag(hexagon->img4, {{20, 20}, {60, 60}});
    ASSERT_TRUE(snapshotExists(1));
    showPage(u"轮中轮"_s);
    EXPECT_FALSE(snapshotExists(0) || snapshotExists(1));

    // The wheel keeps its snapshots when left; a resize deletes them.
    click(wheel->btn26);
    press(u"Line4"_s);
    drag(wheel->img7, {{20, 20}, {60, 60}});
    showPage(u"九九格"_s);
    ASSERT_TRUE(snapshotExists(1));
    // The wheel is no longer the page on show here; the resize of the window alone has to remove
    // its snapshots.
    maximise(wheel->pb2);
    EXPECT_FALSE(snapshotExists(0) || snapshotExists(1));
    EXPECT_EQ(session().snapshotCounter(), 0);
}

TEST_F(LineToolPagesTest, TheMaximisedWindowKeepsTheBarOnTheEdge) {
    showPage(u"江恩六角形"_s);
    click(hexagon->btn19);
    press(u"Line9"_s);
    drag(hexagon->img4, {{20, 20}, {60, 60}});
    ASSERT_TRUE(snapshotExists(1));
    // The menu is opened on img4 because the capture has hidden pb1.
    maximise(hexagon->img4);
    // Confirms that the page really grew, as the edge checks below could pass on an unchanged one.
    ASSERT_GT(hexagon->width(), 651);
    EXPECT_FALSE(snapshotExists(1)) << "a resize deletes the snapshots";
    EXPECT_EQ(hexagon->rztlbr2->geometry().right(), hexagon->width() - 1);
    // Maps the picture's right side into page coordinates, where it must lie left of the bar.
    EXPECT_LT(hexagon->img4->mapTo(hexagon, QPoint(hexagon->img4->width(), 0)).x(),
              hexagon->rztlbr2->x());
}

TEST_F(LineToolPagesTest, TheNineByNinePictureTakesTheLastToolColourAndWidth) {
    press(u"Line28"_s);  // cross, chosen on "矩阵"
    press(u"Line35"_s);  // blue
    showPage(u"九九格"_s);
    auto* img8 = named<FigureCanvas>(u"img8"_s);
    ASSERT_NE(img8, nullptr);
    const QImage before = img8->image();
    // Its centre is (196, 105); the stroke shows between the cells.
    drag(img8, {{296, 105}});
    EXPECT_EQ(session().snapshotCounter(), 1);
    EXPECT_EQ(loadBitmapFile(written(snapshotPath(1))), img8->image());
    // The line along the centre's row, its perpendicular down its column,
    // both blue XOR the picture.
    const std::vector<QRgb> downTheColumn = columnChanges(before, img8->image(), 196, 0, 209);
    // The perpendicular reaches 100 pixels up and down from row 105, so rows 5 to 205 make 201
    // pixels. Both lines pass the centre, and XOR applied twice restores it, which leaves 200.
    EXPECT_EQ(downTheColumn.size(), 200u) << "201 pixels, less the centre drawn twice";
    // Column 150 lies between 96 and 296, the ends of the horizontal line, and away from the
    // perpendicular, so only row 105 changes.
    const std::vector<QRgb> besideIt = columnChanges(before, img8->image(), 150, 0, 209);
    ASSERT_EQ(besideIt.size(), 1u);
    EXPECT_EQ(besideIt[0], before.pixel(150, 105) ^ tColorRgb(LineCB) ^ 0xFF000000u);
}

TEST_F(LineToolPagesTest, UndoOnTheWheelNeverLoadsTheNineByNinePicture) {
    showPage(u"轮中轮"_s);
    click(wheel->btn26);
    press(u"Line4"_s);  // rectangle; captures the wheel into img7
    drag(wheel->img7, {{20, 20}, {60, 60}});
    drag(wheel->img7, {{30, 30}, {90, 70}});
    showPage(u"九九格"_s);
    auto* img8 = named<FigureCanvas>(u"img8"_s);
    drag(img8, {{10, 10}, {50, 50}});
    drag(img8, {{30, 30}, {90, 60}});
    // The wheel's snapshots stay when it is left, so 1 and 2 are its strokes and 3 and 4 belong to
    // img8.
    ASSERT_EQ(session().snapshotCounter(), 4);

    showPage(u"轮中轮"_s);
    const QImage wheelBefore = wheel->img7->image();
    press(u"Line1"_s);  // undo: 3.bmp is the nine-by-nine picture
    // The undo steps the counter from 4 to 3 but must leave img7 alone, because snapshot 3 was
    // taken from a different picture.
    EXPECT_EQ(wheel->img7->image(), wheelBefore);
    EXPECT_EQ(session().snapshotCounter(), 3);
}

}  // namespace
