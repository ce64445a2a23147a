/*
 * Checks how a pane moves between its live surface, where a figure is drawn and zoomed, and the
 * picture that holds the figure frozen as pixels. Every test starts from the frozen state with one
 * stroke saved, and most then call drawFigure with a list of steps and a drawing callback. The
 * callback looks at the state during the drawing, and the lines after the call look at what was
 * restored. The pane, the drawing session and the label host share that state, so the checks read
 * all three.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "core/base/AppError.h"
#include "core/figures/DrawingSession.h"
#include "core/files/SnapshotStore.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureLabelHost.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/StrokeController.h"

using namespace drawing;
using namespace Qt::StringLiterals;
using Step = FigurePane::Step;
using Failure = FigurePane::Failure;

namespace {

// A page with an input column, two drawing buttons and a pane, its figure
// captured and stroked once, as the last drawing button and the line tools
// would have left it.
class FigurePaneTest : public testing::Test {
protected:
    // The page is shown and exposed before the capture because isVisible is true only for a widget
    // whose ancestors are shown too.
    void SetUp() override {
        m_page.resize(651, 440);
        m_pane.setDrawingButtons({m_first, m_second});
        m_page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
        captureAndStroke();
    }

    // Brings the fixture back to one captured figure with one stroke. Tests that draw in a loop
    // call it each round, since a drawing clears the frozen state. Deleting the old snapshots
    // first makes the counter end at 1 however often this runs.
    void captureAndStroke() {
        m_session.DeleteSnapshots();
        m_pane.strokes()->captureChartToPicture();
        m_session.snapshotStroke(m_pane.picture()->image(), u"img4"_s);
        // Snapshots must be on disk before a test asks whether the file exists.
        m_session.waitForWrites();
        ASSERT_TRUE(m_session.figureFrozen());
        ASSERT_TRUE(m_pane.picture()->isVisible());
        ASSERT_EQ(m_session.snapshotCounter(), 1);
    }

    bool buttonsEnabled() const { return m_first->isEnabled() && m_second->isEnabled(); }
    // Not the negation of buttonsEnabled: with one button on and one off, both are false.
    bool buttonsDisabled() const { return !m_first->isEnabled() && !m_second->isEnabled(); }

    // Declared first and so destroyed last: the column, the buttons and the pane all refer to it.
    // The session and the label host likewise stand before the pane that is given them.
    QWidget m_page;
    QGroupBox* m_column = new QGroupBox(&m_page);
    QPushButton* m_first = new QPushButton(m_column);
    QPushButton* m_second = new QPushButton(m_column);
    DrawingSession m_session;
    FigureLabelHost m_labels;
    FigurePane m_pane{&m_page,
                      m_column,
                      {.box = u"rzgrpbx8"_s,
                       .surface = u"pb1"_s,
                       .picture = u"img4"_s,
                       .toolBar = 2,
                       .place = {137, 0, 478, 429}},
                      m_session,
                      &m_labels};
};

TEST_F(FigurePaneTest, EachButtonsStepsRunBeforeItsDrawingAndOnlyThose) {
    struct Case {
        const char* handler;
        // These lists stay valid only because the cases are initialised in place, which ties each
        // list's array to the life of the table. A Case copied out of it would not keep its steps
        // alive.
        std::initializer_list<Step> steps;
        bool deletesSnapshots;
    };
    const Case cases[] = {
        {"btn19", {Step::DeleteSnapshots, Step::ShowSurface, Step::DisableButtons}, true},
        {"btn21", {Step::ShowSurface, Step::DisableButtons}, false},
    };
    for (const Case& k : cases) {
        captureAndStroke();
        // Without this flag the expectations inside the callback would pass unnoticed if it never
        // ran.
        bool drawn = false;
        m_pane.drawFigure(k.steps, Failure::Silent, [&] {
            drawn = true;
            EXPECT_TRUE(m_pane.surface()->isVisible()) << k.handler;
            EXPECT_FALSE(m_pane.picture()->isVisible()) << k.handler;
            EXPECT_TRUE(buttonsDisabled()) << k.handler;
            // With DeleteSnapshots the first file is gone and the counter is 0 by the time the
            // drawing starts; without it the file stays and the counter is still 1.
            EXPECT_EQ(QFile::exists(snapshotPath(1)), !k.deletesSnapshots) << k.handler;
            EXPECT_EQ(m_session.snapshotCounter(), k.deletesSnapshots ? 0 : 1) << k.handler;
        });
        EXPECT_TRUE(drawn) << k.handler;
        EXPECT_TRUE(buttonsEnabled()) << k.handler;
        EXPECT_FALSE(m_session.figureFrozen()) << k.handler;
    }
}

// However the drawing fails, the buttons come back and the next line tool
// captures the new figure: a page never stays unable to draw.
TEST_F(FigurePaneTest, AFailingDrawingStillEnablesTheButtonsAndClearsFigureFrozen) {
    struct Case {
        const char* name;
        Failure failure;
        // Called inside the drawing to throw. No case may let its exception leave drawFigure, not
        // even one that is not an AppError.
        std::function<void()> fail;
        QStringList boxes;
    };
    const Case cases[] = {
        {"error shown", Failure::ErrorBox, [] { throw AppError(u"坏图"_s); }, {u"坏图"_s}},
        {"silent", Failure::Silent, [] { throw AppError(u"坏图"_s); }, {}},
        {"silent, not an AppError", Failure::Silent, [] { throw std::runtime_error("x"); }, {}},
    };
    for (const Case& k : cases) {
        captureAndStroke();
        const QStringList boxes = messageBoxesDuring([&] {
            m_pane.drawFigure({Step::DisableButtons, Step::ShowSurface}, k.failure, [&] {
                // A failed assertion here leaves only the callback, so nothing is thrown and the
                // checks below still run.
                ASSERT_TRUE(buttonsDisabled());
                k.fail();
            });
        });
        EXPECT_EQ(boxes, k.boxes) << k.name;
        EXPECT_TRUE(buttonsEnabled()) << k.name;
        EXPECT_FALSE(m_session.figureFrozen()) << k.name;
        EXPECT_TRUE(m_pane.surface()->isVisible()) << k.name;
    }
}

TEST_F(FigurePaneTest, TheCaptureTakesTheLabelsItNowHoldsAsPixels) {
    m_pane.drawFigure({Step::ShowSurface}, Failure::Silent, [&] {
        m_pane.clearFigure();
        FigureLabel label;
        label.text = u"1"_s;
        label.position = {40, 40};
        m_pane.showFigure({}, {label});
    });
    ASSERT_TRUE(m_pane.holdsFigure());
    // Rendered before the capture, because the capture takes the labels off the surface and a
    // later render would lack them.
    const QImage shown = m_pane.surface()->render();
    m_pane.strokes()->captureChartToPicture();
    // The label must have become pixels: the picture matches the surface as it looked with the
    // label on it.
    EXPECT_EQ(m_pane.picture()->image().copy(m_pane.picture()->rect()), shown);
    EXPECT_FALSE(m_pane.holdsFigure());
    EXPECT_TRUE(m_labels.labels().empty());
    EXPECT_TRUE(m_session.figureFrozen());
}

TEST_F(FigurePaneTest, TheZoomActionsArePagesActionsThatZoomOnlyTheLiveSurface) {
    const ZoomActions& actions = m_pane.zoomActions();
    struct Case {
        QAction* action;
        const char* name;
        const char* caption;
    };
    const Case cases[] = {{actions.zoomIn, "zoomInAction", "放大"},
                          {actions.zoomOut, "zoomOutAction", "缩小"},
                          {actions.fit, "fitAction", "适合窗口"}};
    for (const Case& c : cases) {
        ASSERT_NE(c.action, nullptr) << c.name;
        EXPECT_EQ(c.action->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.action->text(), QString::fromUtf8(c.caption));
        // findChild searches the page's descendants, so this holds only if the action belongs to
        // the page.
        EXPECT_EQ(m_page.findChild<QAction*>(QString::fromLatin1(c.name)), c.action);
    }

    // Frozen into the picture (as set up), the figure does not zoom.
    actions.zoomIn->trigger();
    EXPECT_TRUE(m_pane.surface()->view().isIdentity());
    // The fixture leaves the picture in front, so the live surface has to be brought back before
    // zooming takes effect.
    m_pane.showSurface();
    actions.zoomIn->trigger();
    // One step in takes the scale from 1 to 1.25, and one step out brings it back to exactly 1.
    EXPECT_EQ(m_pane.surface()->view().scale, 1.25);
    actions.zoomOut->trigger();
    EXPECT_EQ(m_pane.surface()->view().scale, 1.0);
}

}  // namespace
