/*
 * Mouse strokes are played into a canvas and the resulting pixels compared, to pin down the
 * drawing tools, the undo snapshots and saving to a bitmap file. A command or a session field
 * picks the tool, a drag draws, then the picture or a file is checked. Tool mode, pen and snapshot
 * counter live in the one session, so a second controller built on it draws with the same settings
 * and counts on in the same numbers. Snapshots are written by the session's worker.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/base/Colors.h"
#include "core/files/BitmapFile.h"
#include "core/files/ProgramFolder.h"
#include "core/files/SnapshotStore.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/canvas/StrokeController.h"

using namespace drawing;
using namespace Qt::StringLiterals;

namespace {

// A picture in a window of its own, driven by the mouse like a page's picture.
class StrokeTest : public testing::Test {
protected:
    // Synthetic mouse events need an exposed window, so a failed wait ends the test before its
    // body. The commands act on m_strokes throughout, even where a test adds a second controller.
    void SetUp() override {
        m_host.resize(500, 460);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        m_commands.setActivePicture(&m_strokes);
    }

    // m_host owns the canvas as its parent and deletes it, so callers hold a plain pointer. A test
    // with two canvases moves the second one down by 200 to keep them apart.
    FigureCanvas* makePicture(QSize size, TColor background) {
        auto* picture = new FigureCanvas(&m_host);
        picture->setGeometry(QRect(QPoint(0, 0), size));
        picture->clear(tColor(background));
        picture->show();
        return picture;
    }

    // Press at the first point, move through the rest, release at the last.
    void drag(FigureCanvas* picture, std::initializer_list<QPoint> points) {
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, *points.begin());
        // The first point is moved to as well, so a list of one point still gives a press, a move
        // and a release there. That is enough for lines through the picture's centre.
        for (const QPoint& point : points) QTest::mouseMove(picture, point);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, *(points.end() - 1));
    }

    // The pixels that differ between two images of one size.
    static std::vector<QPoint> changed(const QImage& before, const QImage& after) {
        std::vector<QPoint> points;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) points.push_back({x, y});
        return points;
    }

    // A file the session's worker writes, once it has written what it was given.
    QImage written(const QString& path) {
        // Without the wait the read would race the worker and could find no file or half of one.
        m_session.waitForWrites();
        return loadBitmapFile(path);
    }
    bool isWritten(const QString& path) {
        m_session.waitForWrites();
        return QFile::exists(path);
    }

    // The order of these members matters: makePicture needs m_host, and the controller and
    // commands need the picture and session above them. Destruction runs backwards, so the
    // controller is gone before m_host deletes the canvas.
    QWidget m_host;
    DrawingSession m_session;
    FigureCanvas* m_picture = makePicture({200, 150}, colors::clMoneyGreen);
    StrokeController m_strokes{m_picture, u"img6"_s, m_session};
    LineToolCommands m_commands{m_session};
};

// The expected colours follow from XOR, with the pen adjusted to show its true colour on money
// green. In each row the two columns XOR to 0x003F233F, which is white ^ money green (0x00FFFFFF ^
// 0x00C0DCC0); for red, 0x000000FF ^ 0x003F233F gives 0x003F23C0 on white.
TEST_F(StrokeTest, FivePensShowTheirColoursOnMoneyGreenAndOnWhite) {
    struct Case {
        const char* name;
        void (LineToolCommands::*command)();
        TColor onMoneyGreen;
        TColor onWhite;
    };
    const Case cases[] = {
        {"red", &LineToolCommands::LineCRClick, 0x000000FF, 0x003F23C0},
        {"orange", &LineToolCommands::LineCOClick, 0x000080FF, 0x003FA3C0},
        {"yellow", &LineToolCommands::LineCYClick, 0x0000FFFF, 0x003FDCC0},
        {"green", &LineToolCommands::LineCgClick, 0x00008000, 0x003FA33F},
        {"blue", &LineToolCommands::LineCBClick, 0x00FF0000, 0x00C0233F},
    };
    m_session.toolMode = tool::Line;
    for (const Case& k : cases) {
        (m_commands.*k.command)();
        for (const auto& [background, shown] :
             {std::pair{colors::clMoneyGreen, k.onMoneyGreen}, {colors::clWhite, k.onWhite}}) {
            m_picture->clear(tColor(background));
            drag(m_picture, {{150, 75}});
            const QRgb pixel = m_picture->image().pixel(120, 75);
            EXPECT_EQ(pixel, tColorRgb(shown)) << k.name << " on " << std::hex << background;
            // An XOR that reached the alpha byte would make the pixel transparent, as 255 ^ 255 is
            // 0.
            EXPECT_EQ(qAlpha(pixel), 255) << k.name;
            EXPECT_EQ(m_picture->image().pixel(120, 30), tColorRgb(background)) << k.name;
        }
    }
}

TEST_F(StrokeTest, LineThroughTheCentreAndTheRayOfChk3) {
    // The centre of 200 x 150 is (100, 75); the pointer is 50 to its right.
    m_session.toolMode = tool::Line;
    for (const bool withRay : {false, true}) {
        m_session.rays = withRay;
        m_picture->clear(tColor(colors::clMoneyGreen));
        const QImage before = m_picture->image();
        drag(m_picture, {{120, 120}, {150, 75}});
        const QImage after = m_picture->image();
        EXPECT_NE(after.pixel(140, 75), before.pixel(140, 75)) << withRay;
        EXPECT_NE(after.pixel(101, 75), before.pixel(101, 75)) << withRay;
        // With the ray the line starts at the centre and runs only to the pointer's side, so (60,
        // 75), 40 to the left, stays untouched. Without it the line goes on through the centre.
        EXPECT_EQ(after.pixel(60, 75) != before.pixel(60, 75), !withRay) << withRay;
        // Every changed pixel lies on the row of the centre: the first outline
        // (to 120, 120) was taken away again.
        for (const QPoint& point : changed(before, after)) ASSERT_EQ(point.y(), 75) << withRay;
    }
}

// The pointer is on the centre's row, so the cross gives row 75 and column 100. The star adds both
// diagonals: (120, 55) is 20 right and 20 up of the centre (100, 75). The point (110, 50), 10
// right and 25 up, lies on none of the four lines.
TEST_F(StrokeTest, CrossAndStarAddTheirLinesThroughTheCentre) {
    m_session.rays = true;  // the cross ignores chk3
    struct Case {
        std::uint8_t mode;
        std::vector<QPoint> drawn;
        std::vector<QPoint> untouched;
    };
    const Case cases[] = {
        {tool::Cross, {{60, 75}, {100, 40}, {100, 110}}, {{120, 55}, {120, 95}}},
        {tool::Star,
         {{60, 75}, {100, 40}, {100, 110}, {120, 55}, {80, 95}, {120, 95}, {80, 55}},
         {{110, 50}}},
    };
    for (const Case& k : cases) {
        m_session.toolMode = k.mode;
        m_picture->clear(tColor(colors::clWhite));
        drag(m_picture, {{150, 75}});
        const QRgb white = tColorRgb(colors::clWhite);
        for (const QPoint& point : k.drawn)
            EXPECT_NE(m_picture->image().pixel(point), white) << int(k.mode) << " " << point.x();
        for (const QPoint& point : k.untouched)
            EXPECT_EQ(m_picture->image().pixel(point), white) << int(k.mode) << " " << point.x();
    }
}

TEST_F(StrokeTest, RectangleAndEllipseDraggedLeftAndUpLeaveOnlyTheFinalOutline) {
    // The reference goes straight from the same start to the same end, so an outline left behind
    // by a detour shows as a difference between the two images.
    FigureCanvas* reference = makePicture({200, 150}, colors::clMoneyGreen);
    reference->move(0, 200);
    StrokeController referenceStrokes(reference, u"reference"_s, m_session);
    m_session.penWidth = 2;
    for (const std::uint8_t mode : {tool::Rectangle, tool::Ellipse}) {
        m_session.toolMode = mode;
        m_picture->clear(tColor(colors::clMoneyGreen));
        reference->clear(tColor(colors::clMoneyGreen));
        // Out past the final corner and back, and a repeated position.
        drag(m_picture, {{120, 100}, {150, 130}, {40, 20}, {100, 80}, {60, 40}, {60, 40}});
        drag(reference, {{120, 100}, {60, 40}});
        EXPECT_EQ(m_picture->image(), reference->image()) << int(mode);
        // Two blank pictures would be equal too. (90, 40) is the middle of the top edge, where
        // rectangle and ellipse both touch their box.
        EXPECT_NE(m_picture->image().pixel(90, 40), tColorRgb(colors::clMoneyGreen)) << int(mode);
    }
    // One pixel wide, the rectangle's outline runs through both corners.
    m_session.penWidth = 1;
    m_session.toolMode = tool::Rectangle;
    m_picture->clear(tColor(colors::clMoneyGreen));
    const QImage before = m_picture->image();
    drag(m_picture, {{120, 100}, {40, 20}, {60, 40}});
    std::vector<QPoint> border;
    for (int y = 40; y <= 100; ++y)
        for (int x = 60; x <= 120; ++x)
            if (x == 60 || x == 120 || y == 40 || y == 100) border.push_back({x, y});
    // The vectors must agree in order as well; both are built row by row, left to right.
    EXPECT_EQ(changed(before, m_picture->image()), border);
}

// The outlines drawn on the way must all be erased, and the last one, which has no length, must
// not leave a dot even with a pen 4 wide.
TEST_F(StrokeTest, AnArrowEndingWhereItBeganLeavesNothing) {
    m_session.toolMode = tool::Arrow;
    m_session.penWidth = 4;
    const QImage before = m_picture->image();
    drag(m_picture, {{50, 50}, {90, 70}, {120, 20}, {50, 50}});
    EXPECT_EQ(m_picture->image(), before);
}

// A first stroke would raise the counter to 1 and write snapshot 1, so both checks show that the
// drag did not count as a stroke.
TEST_F(StrokeTest, NoToolChosenDrawsNothingAndSavesNoSnapshot) {
    const QImage before = m_picture->image();
    drag(m_picture, {{50, 50}, {90, 70}});
    EXPECT_EQ(m_picture->image(), before);
    EXPECT_FALSE(isWritten(snapshotPath(1)));
    EXPECT_EQ(m_session.snapshotCounter(), 0);
}

// An odd width has no middle pixel: 391 / 2 is 195.5 and the centre is expected at 196, where
// integer division would give 195.
TEST_F(StrokeTest, CentresOfImg6AndImg8) {
    struct Case {
        QSize size;
        QPoint centre;
    };
    const Case cases[] = {{{458, 420}, {229, 210}}, {{391, 210}, {196, 105}}};
    m_session.toolMode = tool::Cross;
    for (const Case& k : cases) {
        m_picture->setGeometry(QRect(QPoint(0, 0), k.size));
        m_picture->clear(tColor(colors::clMoneyGreen));
        drag(m_picture, {k.centre + QPoint(100, 0)});
        const QImage& image = m_picture->image();
        const QRgb background = tColorRgb(colors::clMoneyGreen);
        const int x = k.centre.x(), y = k.centre.y();
        // The line runs along the centre's row, its perpendicular down its column.
        EXPECT_NE(image.pixel(x + 50, y), background) << x;
        EXPECT_EQ(image.pixel(x + 50, y - 1), background) << x;
        EXPECT_EQ(image.pixel(x + 50, y + 1), background) << x;
        EXPECT_NE(image.pixel(x, y - 50), background) << x;
        EXPECT_EQ(image.pixel(x - 1, y - 50), background) << x;
        EXPECT_EQ(image.pixel(x + 1, y - 50), background) << x;
    }
}

// A run chart on its surface: the capture copies what the surface shows.
QImage surfaceFigure() {
    // Five blocks, 25 wide and 35 apart: cell 0 covers x 20 to 44, cell 4 x 160 to 184 in (160,
    // 95, 0). QImage equality compares the format too, so an image checked against this one must
    // also be RGB32.
    QImage surface(200, 150, QImage::Format_RGB32);
    surface.fill(tColor(colors::clMoneyGreen));
    for (int cell = 0; cell < 5; ++cell)
        for (int y = 60; y < 90; ++y)
            for (int x = 20 + 35 * cell; x < 45 + 35 * cell; ++x)
                surface.setPixel(x, y, qRgb(40 * cell, 255 - 40 * cell, 0));
    return surface;
}

// The capture is stored as snapshot 0, and each stroke raises the counter and stores the whole
// picture under the new number. Undo goes back to the snapshot one lower and removes the one
// above, so it works for a mix of tools and pens.
TEST_F(StrokeTest, CaptureThreeStrokesAndThreeUndosBringBackTheFigure) {
    bool pictureShown = false;
    m_strokes.setCaptureHook({surfaceFigure, [&] { pictureShown = true; }});
    m_commands.Line4Click();  // rectangle: the first tool command captures
    ASSERT_TRUE(m_session.figureFrozen());
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(m_picture->image(), surfaceFigure());
    EXPECT_TRUE(isWritten(programFilePath(u"test.bmp"_s)));
    EXPECT_EQ(written(snapshotPath(0)), surfaceFigure());

    std::vector<QImage> shown = {m_picture->image()};
    drag(m_picture, {{30, 30}, {80, 120}});
    m_commands.LineCBClick();
    m_commands.Line3Click();  // arrow; the figure is frozen, so no second capture
    drag(m_picture, {{150, 20}, {20, 140}});
    m_commands.LineFontLagerClick();
    m_commands.Line7Click();
    drag(m_picture, {{0, 0}, {170, 40}});
    EXPECT_EQ(m_session.snapshotCounter(), 3);
    EXPECT_EQ(written(snapshotPath(3)), m_picture->image());

    // Each undo goes back one stroke, down to the captured figure.
    for (const int expected : {2, 1, 0}) {
        m_commands.Line1Click();
        EXPECT_EQ(m_session.snapshotCounter(), expected);
        EXPECT_FALSE(isWritten(snapshotPath(expected + 1)));
    }
    EXPECT_EQ(m_picture->image(), surfaceFigure());
    m_commands.Line1Click();
    EXPECT_EQ(m_picture->image(), surfaceFigure());
    EXPECT_EQ(m_session.snapshotCounter(), -1);

    // From -1 the next stroke gets number 1, not 0. A plain increment would store it over the base
    // snapshot, and the undo below could not bring the captured figure back.
    drag(m_picture, {{30, 30}, {80, 120}});
    EXPECT_EQ(m_session.snapshotCounter(), 1);
    EXPECT_EQ(written(snapshotPath(1)), m_picture->image());
    m_commands.Line1Click();
    EXPECT_EQ(m_picture->image(), surfaceFigure());
}

// The capture puts the pixels it just took into the picture: a test.bmp that
// cannot be written costs that file only, reported once, and the strokes still
// get their base snapshot.
TEST_F(StrokeTest, ACaptureWhoseTestBmpCannotBeWrittenStillFreezesTheFigure) {
    ASSERT_TRUE(QDir(programFolder()).mkdir(u"test.bmp"_s));
    QStringList reported;
    m_session.setWriteFailureHandler([&](const QString& messages) { reported << messages; });
    m_strokes.setCaptureHook({surfaceFigure, {}});
    // The wait belongs inside the watched call: the worker may fail after the click has returned,
    // and a message box raised then would be missed.
    const QStringList boxes = messageBoxesDuring([&] {
        m_commands.Line4Click();
        m_session.waitForWrites();
    });
    EXPECT_EQ(boxes, QStringList());
    EXPECT_TRUE(m_session.figureFrozen());
    EXPECT_EQ(m_picture->image(), surfaceFigure());
    EXPECT_EQ(written(snapshotPath(0)), surfaceFigure());
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(u"Cannot create file \""_s + programFilePath(u"test.bmp"_s) +
                                       u"\""_s))
        << reported[0].toStdString();
}

// Snapshot numbers run from 0 to 19 and start again: stroke 19 gets 19, stroke 20 gets 0. From
// then on snapshot 0 holds the picture with twenty strokes, not the captured figure.
TEST_F(StrokeTest, TheTwentiethStrokeOverwritesTheBaseSnapshot) {
    m_strokes.setCaptureHook({surfaceFigure, {}});
    m_commands.Line2Click();
    // The pointer moves on by one pixel each time, from 101 to 120, because two equal XOR strokes
    // would cancel each other.
    for (int stroke = 1; stroke <= 20; ++stroke) drag(m_picture, {{100 + stroke, 10}});
    EXPECT_EQ(m_session.snapshotCounter(), 0);
    EXPECT_EQ(written(snapshotPath(0)), m_picture->image());
    EXPECT_NE(m_picture->image(), surfaceFigure());
    EXPECT_FALSE(isWritten(snapshotPath(20)));
}

// Both pictures number their strokes in one session: 1 and 2 are the wheel's, 3 and 4 the other's.
// Undo steps from 4 to 3, a snapshot of 391 x 210, so the wheel must keep its picture while the
// counter still goes down.
TEST_F(StrokeTest, UndoOnTheWheelNeverLoadsTheNineByNinePicture) {
    FigureCanvas* wheel = m_picture;  // 200 x 150 here
    FigureCanvas* nine = makePicture({391, 210}, colors::clWhite);
    nine->move(0, 200);
    StrokeController nineStrokes(nine, u"img8"_s, m_session);
    m_session.toolMode = tool::Rectangle;
    drag(wheel, {{10, 10}, {50, 50}});
    drag(wheel, {{20, 20}, {60, 60}});
    drag(nine, {{10, 10}, {50, 50}});
    drag(nine, {{30, 30}, {90, 60}});
    ASSERT_EQ(m_session.snapshotCounter(), 4);

    const QImage wheelBefore = wheel->image();
    m_commands.Line1Click();
    EXPECT_EQ(wheel->image(), wheelBefore);
    EXPECT_EQ(m_session.snapshotCounter(), 3);
}

TEST_F(StrokeTest, ARepeatedPointerPositionKeepsTheOutlineAndLeavesNoStray) {
    FigureCanvas* reference = makePicture({200, 150}, colors::clMoneyGreen);
    reference->move(0, 200);
    StrokeController referenceStrokes(reference, u"reference"_s, m_session);
    m_session.toolMode = tool::Ellipse;
    // The window system drops a move to the same pixel, but scaled screens
    // report two moves that round to one picture pixel: call the handlers.
    m_strokes.press({20, 20});
    for (const QPoint point : {QPoint(90, 90), QPoint(90, 90), QPoint(120, 100)})
        m_strokes.move(point);
    m_strokes.release();
    drag(reference, {{20, 20}, {120, 100}});
    EXPECT_EQ(m_picture->image(), reference->image());
    // A stray outline to (90, 90) would touch the top of its box at x = (20 + 90) / 2 = 55. The
    // final ellipse has its top at x = 70 and is already below row 20 at 55.
    EXPECT_EQ(m_picture->image().pixel(55, 20), tColorRgb(colors::clMoneyGreen));
}

TEST_F(StrokeTest, ANewFigureDoesNotUndoIntoTheFigureBefore) {
    // Counter left at 2 by strokes on the last figure (a figure command that
    // keeps the snapshots): undo stops at the new figure's base.
    m_strokes.setCaptureHook({surfaceFigure, {}});
    m_session.toolMode = tool::Rectangle;
    drag(m_picture, {{10, 10}, {50, 50}});
    drag(m_picture, {{20, 20}, {60, 60}});
    // The figure is not frozen yet, so this command captures. The base goes to the counter's
    // number, 2, over the second stroke's snapshot.
    m_commands.Line4Click();
    EXPECT_EQ(written(snapshotPath(2)), surfaceFigure());
    // Snapshot 1 belongs to the figure before, so this undo must show the base again instead of
    // loading it.
    m_commands.Line1Click();
    EXPECT_EQ(m_picture->image(), surfaceFigure());
    // Undos past the base, then a new figure: its base is 0.bmp, not -1.bmp.
    m_commands.Line1Click();
    m_session.clearFigureFrozen();
    m_commands.Line4Click();
    EXPECT_EQ(m_session.snapshotCounter(), 0);
    EXPECT_FALSE(isWritten(snapshotPath(-1)));
}

class SaveTest : public StrokeTest {
protected:
    void SetUp() override {
        StrokeTest::SetUp();
        m_strokes.setCaptureHook({surfaceFigure, {}});
    }
    // The given name stands for the user's choice, nullopt for a cancelled dialog. The chooser
    // runs after this function returns, so it keeps its own copy.
    void choose(std::optional<QString> name) {
        m_commands.setFileChooser([name](QWidget*) { return name; });
    }
    QString folder() const { return m_folder.path(); }
    QTemporaryDir m_folder;
};

// An upper-case ending is replaced, not doubled: chart.BMP gives chart.bmp as the only file. The
// file is read without waiting for the worker, as this save is complete when the click returns.
TEST_F(SaveTest, NamesGetTheBmpExtensionAndAnUncapturedFigureIsCapturedFirst) {
    choose(folder() + u"/chart.BMP"_s);
    m_commands.LineSave_1Click();
    EXPECT_TRUE(m_session.figureFrozen());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{u"chart.bmp"_s});
    EXPECT_EQ(loadBitmapFile(folder() + u"/chart.bmp"_s), surfaceFigure());

    m_session.toolMode = tool::Line;
    // The figure is frozen by now, so the second save must not capture again: that would wipe this
    // stroke from the picture.
    drag(m_picture, {{150, 75}});
    choose(folder() + u"/走势"_s);
    m_commands.LineSave_1Click();
    EXPECT_EQ(loadBitmapFile(folder() + u"/走势.bmp"_s), m_picture->image());
}

TEST_F(SaveTest, ACancelledDialogWritesNothingButStillCaptures) {
    choose(std::nullopt);
    m_commands.LineSave_1Click();
    EXPECT_TRUE(m_session.figureFrozen());
    EXPECT_EQ(m_picture->image(), surfaceFigure());
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

// The message names the file with its extension already added. This error goes to a message box,
// not to the session's write failure handler.
TEST_F(SaveTest, AFileThatCannotBeWrittenShowsItsError) {
    choose(u"/nonexistent/folder/chart"_s);
    const QString text = messageBoxDuring([&] { m_commands.LineSave_1Click(); });
    EXPECT_TRUE(text.startsWith(u"Cannot create file \"/nonexistent/folder/chart.bmp\""_s))
        << text.toStdString();
    EXPECT_TRUE(m_session.figureFrozen());
}

// With no chooser set, the click opens the real dialog, and the helper returns its object name and
// filter.
TEST_F(SaveTest, TheDialogIsDlgSave1WithTheBmpFilter) {
    const QStringList seen =
        fileDialogDuring(folder() + u"/chart"_s, [&] { m_commands.LineSave_1Click(); });
    EXPECT_EQ(seen, (QStringList{u"dlgSave1"_s, u"*.bmp"_s}));
    EXPECT_TRUE(QFile::exists(folder() + u"/chart.bmp"_s));
}

}  // namespace
