/*
 * Checks the bar of sixteen drawing buttons, first on its own and then wired to a picture. The
 * standalone tests look at object names, positions, tooltips and icons. The fixture puts a canvas
 * and a bar on one small page and joins them through a stroke controller and a command object,
 * which share a DrawingSession. Clicks are judged by the tool, pen colour and width left in that
 * session, strokes and undo by the canvas image.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTest>
#include <QToolButton>

#include "core/base/Colors.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/LineToolBar.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/canvas/StrokeController.h"

using namespace drawing;
using namespace Qt::StringLiterals;
using Command = LineToolBar::Command;

namespace {

TEST(LineToolBar, SixteenNamedButtonsOneColumnWithTooltipsAndIcons) {
    const QStringList firstNames = {u"Line2"_s, u"Line8"_s, u"Line24"_s};
    const QStringList lastNames = {u"Line1"_s, u"Line23"_s, u"Line39"_s};
    QSet<QString> allNames;
    for (int number = 1; number <= 3; ++number) {
        LineToolBar bar(number);
        EXPECT_EQ(bar.objectName(), u"rztlbr%1"_s.arg(number));
        const auto buttons = bar.findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 16);
        EXPECT_EQ(bar.button(Command::Line)->objectName(), firstNames[number - 1]);
        EXPECT_EQ(bar.button(Command::Undo)->objectName(), lastNames[number - 1]);
        for (int row = 0; row < 16; ++row) {
            // Command values double as row numbers, so they must run from 0 to 15 down the bar:
            // row 3 is expected at y = 2 + 25 * 3 = 77.
            const QToolButton* button = bar.button(Command(row));
            allNames.insert(button->objectName());
            EXPECT_EQ(button->y(), 2 + 25 * row) << row;
            EXPECT_EQ(button->x(), bar.button(Command::Line)->x()) << row;
            EXPECT_FALSE(button->toolTip().isEmpty()) << row;
            EXPECT_FALSE(button->icon().isNull()) << row;
        }
    }
    // Three bars of 16 buttons give 48. The set drops repeats, so a name shared by two buttons
    // would lower the count.
    EXPECT_EQ(allNames.size(), 48);
    EXPECT_EQ(LineToolBar(1).button(Command::Save)->objectName(), u"LineSave_1"_s);
    EXPECT_EQ(LineToolBar(2).button(Command::WidthLarge)->objectName(), u"Line20"_s);
}

TEST(LineToolBar, IconsAreSixteenPixelsAndAllDifferent) {
    QSet<QByteArray> seen;
    for (int row = 0; row < 16; ++row) {
        const QImage icon = lineToolIcon(Command(row)).toImage();
        EXPECT_EQ(icon.size(), QSize(16, 16)) << row;
        // This constructor copies the pixels, so the set can keep them after the image is
        // destroyed at the end of the turn.
        const QByteArray bits(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes());
        EXPECT_FALSE(seen.contains(bits)) << "row " << row << " looks like another";
        seen.insert(bits);
    }
}

// A page with its picture and bar, wired as the pages wire theirs.
class ToolBarPageTest : public testing::Test {
protected:
    void SetUp() override {
        m_page.resize(260, 430);
        m_picture->setGeometry(0, 0, 200, 150);
        m_picture->clear(tColor(colors::clMoneyGreen));
        m_bar->move(m_page.width() - m_bar->width(), 0);
        m_commands.attach(m_bar);
        m_commands.setActivePicture(&m_strokes);
        m_page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    }

    // Members are built in this order and destroyed in reverse: the controller needs the picture
    // and the session, the commands need the session.
    QWidget m_page;
    DrawingSession m_session;
    FigureCanvas* m_picture = new FigureCanvas(&m_page);
    LineToolBar* m_bar = new LineToolBar(3, &m_page);
    StrokeController m_strokes{m_picture, u"img6"_s, m_session};
    LineToolCommands m_commands{m_session};
};

TEST_F(ToolBarPageTest, EachButtonRunsItsRowsCommand) {
    struct Case {
        const char* button;
        std::uint8_t tool;
        TColor colour;
        int width;
    };
    // The session keeps its state between cases, so a row also expects what earlier clicks left:
    // Star stays from Line29 on, and red comes after blue so that its click shows.
    const Case cases[] = {
        {"Line24", tool::Line, LineCR, 0},      {"Line25", tool::Arrow, LineCR, 0},
        {"Line26", tool::Rectangle, LineCR, 0}, {"Line27", tool::Ellipse, LineCR, 0},
        {"Line28", tool::Cross, LineCR, 0},     {"Line29", tool::Star, LineCR, 0},
        {"Line32", tool::Star, LineCO, 0},      {"Line33", tool::Star, LineCY, 0},
        {"Line34", tool::Star, LineCg, 0},      {"Line35", tool::Star, LineCB, 0},
        {"Line31", tool::Star, LineCR, 0},      {"Line36", tool::Star, LineCR, 4},
        {"Line37", tool::Star, LineCR, 2},      {"Line38", tool::Star, LineCR, 1},
    };
    for (const Case& k : cases) {
        click(control<QToolButton>(m_page, QString::fromLatin1(k.button)));
        EXPECT_EQ(m_session.toolMode, k.tool) << k.button;
        EXPECT_EQ(m_session.penColour, k.colour) << k.button;
        EXPECT_EQ(m_session.penWidth, k.width) << k.button;
    }
}

TEST_F(ToolBarPageTest, TheToolButtonCapturesAndCtrlZUndoes) {
    QImage surface(200, 150, QImage::Format_RGB32);
    surface.fill(Qt::white);
    // The capture takes this white image, as large as the canvas, for its figure, so a stroke
    // shows up as a difference from it.
    m_strokes.setCaptureHook({[&] { return surface; }, {}});
    click(control<QToolButton>(m_page, u"Line26"_s));
    EXPECT_TRUE(m_session.figureFrozen());
    EXPECT_EQ(m_picture->image(), surface);

    QTest::mousePress(m_picture, Qt::LeftButton, Qt::NoModifier, {20, 20});
    QTest::mouseMove(m_picture, {80, 90});
    QTest::mouseRelease(m_picture, Qt::LeftButton, Qt::NoModifier, {80, 90});
    ASSERT_NE(m_picture->image(), surface);
    // Qt matches window shortcuts against the active window, so activation and focus come before
    // the key.
    m_page.activateWindow();
    m_picture->setFocus();
    QTest::keyClick(m_picture, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_picture->image(), surface);
    EXPECT_EQ(m_session.snapshotCounter(), 0);

    QTest::mousePress(m_picture, Qt::LeftButton, Qt::NoModifier, {20, 20});
    QTest::mouseMove(m_picture, {80, 90});
    QTest::mouseRelease(m_picture, Qt::LeftButton, Qt::NoModifier, {80, 90});
    click(control<QToolButton>(m_page, u"Line39"_s));
    EXPECT_EQ(m_picture->image(), surface);
}

}  // namespace
