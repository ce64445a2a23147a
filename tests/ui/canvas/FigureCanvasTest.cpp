/*
 * Tests labels, zooming and painting on a canvas. Free-standing tests check label hit testing and
 * the layout of a label layer through a scaled and shifted view, and synthetic mouse and wheel
 * events drive zooming and panning. The fixture's tests then paint strokes, an overlay and labels
 * on one 120x80 canvas and read the pixels back, either from the image alone, from a capture with
 * overlay and labels, or from the widget painted as on screen. Expected label pictures come from a
 * second, plain way of drawing the same labels, so both ways must measure and centre text alike.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <vector>

#include "core/base/AppError.h"
#include "core/base/Colors.h"
#include "core/figures/FigureLabel.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureLabelLayer.h"
#include "ui/controls/Widgets.h"

using namespace Qt::StringLiterals;

namespace {

// The size is set explicitly, so the box does not depend on the text's font. A box {20, 0, 30, 10}
// covers x 20..49 and y 0..9, which the hit test points below rely on.
FigureLabel boxLabel(int number, QRect box, const QString& toolTip, bool showTooltip = true) {
    FigureLabel label;
    label.number = number;
    label.text = QString::number(number);
    label.position = box.topLeft();
    label.size = box.size();
    label.tooltip = toolTip;
    label.showTooltip = showTooltip;
    return label;
}

// Both queries get the same points, so a tooltip has to come from the very label that the hit test
// names.
TEST(FigureLabels, HitTestFindsTheTopmostLabelAndItsTooltipRule) {
    // 1 and 2 overlap on x 20..29; 3 lies on top of 2 with its tooltip switched off.
    const FigureLabels items = {boxLabel(1, {0, 0, 30, 10}, u"one"_s),
                                boxLabel(2, {20, 0, 30, 10}, u"two"_s),
                                boxLabel(3, {45, 0, 10, 10}, u"three"_s, false)};
    struct Case {
        const char* name;
        QPoint point;
        // A position in the list, counted from 0, not the label's number: the label numbered 2 is
        // hit as 1.
        std::optional<std::size_t> hit;
        // Two kinds of nothing are told apart: nullopt means that no label lies at the point,
        // while an empty string means that a label was hit whose tooltip is switched off.
        std::optional<QString> toolTip;
    };
    // The point {29, 10} lies within the x range of the first two labels, but their last row is 9,
    // so it misses both. At {47, 5} label 3 (x 45..54) covers label 2 (x 20..49), and the text
    // "two" must not show through.
    const Case cases[] = {
        {"only the first item", {5, 5}, 0, u"one"_s},
        {"overlap: the later item is on top", {25, 5}, 1, u"two"_s},
        {"right and bottom edges are outside", {29, 10}, std::nullopt, std::nullopt},
        {"last pixel of the first item", {19, 9}, 0, u"one"_s},
        {"tooltip off hides the one below too", {47, 5}, 2, QString()},
        {"no item", {80, 5}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitTest(items, c.point), c.hit) << c.name;
        EXPECT_EQ(toolTipAt(items, c.point), c.toolTip) << c.name;
    }
    // The lookup goes by number, not by position: number 2 is the second item, "two", whereas
    // position 2 would give "three". The assertion stops the test before a null result is
    // dereferenced.
    ASSERT_NE(findLabel(items, 2), nullptr);
    EXPECT_EQ(findLabel(items, 2)->tooltip, u"two"_s);
    EXPECT_EQ(findLabel(items, 4), nullptr);
}

// A label with its box centred on `centre`, so its text is too, at any scale.
FigureLabel centredLabel(int number, const QString& text, QPointF centre) {
    FigureLabel label;
    label.number = number;
    label.text = text;
    label.fontHeight = 20;
    label.size = QSize(20, 20);
    // Half of the 20x20 box is taken off the centre: {200, 100} gives a box that starts at (190,
    // 90). toPoint() rounds, so the centre is exact for whole coordinates, as used here.
    label.position = (centre - QPointF(10, 10)).toPoint();
    return label;
}

// The expected result depends on the order in which texts claim their place, not just on which
// ones overlap. Kept in list order, the long number would come first and push out both of its
// neighbours.
TEST(FigureLabelLayer, AZoomedOutLiveFigureLeavesCrowdedTextsOutDirectionsFirst) {
    // At half size (10-pixel texts): the long number overlaps the direction
    // on its left and the short number on its right, which do not overlap
    // each other; the last number stands alone.
    FigureLabelLayer layer;
    // At half scale the centres lie at x 100 for the long number, 120 for the short one and 75 for
    // the direction, which carries number 0. Twelve digits reach both neighbours from the middle.
    layer.set({centredLabel(1, u"888888888888"_s, {200, 100}), centredLabel(2, u"8"_s, {240, 100}),
               centredLabel(0, u"东"_s, {150, 100}), centredLabel(3, u"9"_s, {600, 600})});
    struct Case {
        const char* name;
        double scale;
        bool live;
        // Positions in the list given to set(), in painting order: 0 is the long number, 1 the
        // short one, 2 the direction and 3 the lone number. The vectors are compared in order, so
        // a reordered result fails too.
        std::vector<std::size_t> painted;
    };
    // The texts are 20 pixels high at scale 1, so the scale of 0.25 leaves 5 pixels, which counts
    // as unreadable, while the 10 pixels left at 0.5 are still painted.
    const Case cases[] = {
        {"a live figure at its drawn scale shows all", 1.0, true, {0, 1, 2, 3}},
        {"a picture zoomed out shows all", 0.5, false, {0, 1, 2, 3}},
        {"the direction goes first: the long number overlapping it is left out, the short one "
         "is then free",
         0.5,
         true,
         {1, 2, 3}},
        {"texts too small to read are left out, live or not", 0.25, true, {}},
        {"a picture's texts too small to read are left out too", 0.25, false, {}},
    };
    for (const Case& c : cases) {
        // One layer serves all cases, so the flag is set before each layout, in both directions; a
        // value left over from the case before would change the result.
        layer.setLeavesCrowdedOut(c.live);
        std::vector<std::size_t> painted;
        for (const FigureLabelLayer::PaintedLabel& label :
             layer.painted({.scale = c.scale, .offset = {}}))
            painted.push_back(label.index);
        EXPECT_EQ(painted, c.painted) << c.name;
    }
}

TEST(FigureLabelLayer, PaintedTextsAreCentredOnTheirBoxesThroughTheView) {
    FigureLabelLayer layer;
    layer.set({centredLabel(7, u"7"_s, {50, 40})});
    // The scale applies before the offset: x is 50 * 2 + 10 = 110 and y is 40 * 2 - 5 = 75.
    // Shifting first would give x = (50 + 10) * 2 = 120.
    const FigureView view{.scale = 2.0, .offset = {10, -5}};
    const std::vector<FigureLabelLayer::PaintedLabel> painted = layer.painted(view);
    ASSERT_EQ(painted.size(), 1u);
    // The box's middle (50, 40) lies at (110, 75) through the view.
    EXPECT_EQ(painted[0].text.center(), QPointF(110, 75));
    // The expected height is that of the font at its drawn height of 20, not 40: zooming in moves
    // the texts apart without enlarging them, unlike zooming out, which shrinks them.
    EXPECT_EQ(painted[0].text.height(), QFontMetricsF(vclFont(u"Tahoma"_s, 20)).height())
        << "zooming in keeps the text's size";
}

// The mouse as a user moves it over a canvas: a press, move or release of a
// button while others are held, or a turn of the wheel by `wheel` eighths of a degree.
struct Gesture {
    QEvent::Type type;
    QPoint at;
    Qt::MouseButton button = Qt::NoButton;
    // The state after the event, as Qt reports it: a press includes its own button, a release no
    // longer does, and a move has its buttons here alone, since `button` is none.
    Qt::MouseButtons held = Qt::NoButton;
    // An ordinary wheel notch is 15 degrees, hence 120; a positive value turns the wheel away from
    // the user.
    int wheel = 0;
};

// Sends the gesture to `canvas`; whether the canvas took it (it goes on to the
// parent otherwise).
bool perform(QWidget& canvas, const Gesture& gesture) {
    const QPointF at(gesture.at);
    const QPointF global(canvas.mapToGlobal(gesture.at));
    if (gesture.type == QEvent::Wheel) {
        // The turn is passed as the angle delta, with an empty pixel delta, as a plain mouse wheel
        // reports it.
        QWheelEvent event(at, global, QPoint(), QPoint(0, gesture.wheel), gesture.held,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers before it returns, unlike a posted event, so the accepted flag and
        // the canvas's view can be read straight afterwards without an event loop.
        QCoreApplication::sendEvent(&canvas, &event);
        return event.isAccepted();
    }
    QMouseEvent event(gesture.type, at, global, gesture.button, gesture.held, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
    return event.isAccepted();
}

TEST(FigureZoomInput, TheWheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
    constexpr auto press = QEvent::MouseButtonPress;
    // Qt reports the second press of a double click as an event type of its own instead of another
    // press, so a pan has to start from either type.
    constexpr auto twice = QEvent::MouseButtonDblClick;
    constexpr auto move = QEvent::MouseMove;
    constexpr auto release = QEvent::MouseButtonRelease;
    constexpr auto middle = Qt::MiddleButton;
    constexpr auto none = Qt::NoButton;
    struct Case {
        const char* name;
        bool zoomable;
        std::vector<Gesture> gestures;
        FigureView view;
        // Whether the first gesture was accepted; the results of the later ones are not compared.
        bool taken;  // the first gesture
    };
    // A point p of the figure is shown at p * scale + offset, and zooming must keep the point
    // under the cursor in place. At (40, 20) a notch forward gives 40 - 40 * 1.25 = -10 and 20 -
    // 20 * 1.25 = -5; a notch back scales by 1 / 1.25 = 0.8 and gives 8 and 4. Half a notch scales
    // by the square root of 1.25, so two halves make one notch. A drag adds the mouse's whole way,
    // from (10, 10) to (50, 40): 40 and 30.
    const Case cases[] = {
        {"a notch forward zooms in about the cursor",
         true,
         {{QEvent::Wheel, {40, 20}, none, none, 120}},
         {1.25, {-10, -5}},
         true},
        {"a notch back zooms out about it",
         true,
         {{QEvent::Wheel, {40, 20}, none, none, -120}},
         {0.8, {8, 4}},
         true},
        {"a finer wheel zooms by its share of a notch",
         true,
         {{QEvent::Wheel, {40, 20}, none, none, 60}},
         {1.118033988749895, {-4.721359549995796, -2.360679774997898}},
         true},
        {"a picture leaves the wheel to its parent",
         false,
         {{QEvent::Wheel, {40, 20}, none, none, 120}},
         {},
         false},
        {"a middle drag moves the figure with the mouse",
         true,
         {{press, {10, 10}, middle, middle},
          {move, {30, 15}, none, middle},
          {move, {50, 40}, none, middle},
          {release, {50, 40}, middle, none}},
         {1.0, {40, 30}},
         true},
        {"a double click's second press drags as the first",
         true,
         {{press, {10, 10}, middle, middle},
          {release, {10, 10}, middle, none},
          {twice, {10, 10}, middle, middle},
          {move, {25, 30}, none, middle},
          {release, {25, 30}, middle, none}},
         {1.0, {15, 20}},
         true},
        {"after the release a move pans no more",
         true,
         {{press, {10, 10}, middle, middle},
          {release, {10, 10}, middle, none},
          {move, {60, 60}, none, none}},
         {},
         true},
        {"the left button does not pan",
         true,
         {{press, {10, 10}, Qt::LeftButton, Qt::LeftButton},
          {move, {50, 40}, none, Qt::LeftButton},
          {release, {50, 40}, Qt::LeftButton, none}},
         {},
         false},
        {"a picture does not pan",
         false,
         {{press, {10, 10}, middle, middle},
          {move, {50, 40}, none, middle},
          {release, {50, 40}, middle, none}},
         {},
         false},
    };
    for (const Case& c : cases) {
        QWidget page;  // a canvas of a page, not a window of its own
        // The page owns the canvas and deletes it at the end of the round, so each case starts
        // with a fresh view and no pan in progress.
        FigureCanvas& canvas = *new FigureCanvas(&page);
        canvas.setGeometry(0, 0, 120, 80);
        canvas.setFigureExtent(QRect(0, 0, 120, 80));
        canvas.setZoomable(c.zoomable);
        bool taken = false;
        for (std::size_t i = 0; i < c.gestures.size(); ++i) {
            // All gestures are sent even if the first was refused, because the cases without
            // panning must also show that the following moves change nothing.
            const bool took = perform(canvas, c.gestures[i]);
            if (i == 0) taken = took;
        }
        EXPECT_EQ(taken, c.taken) << c.name;
        // Compared with a tolerance, because the scale of a partial notch and the offsets derived
        // from it are rounded floating point values.
        EXPECT_NEAR(canvas.view().scale, c.view.scale, 1e-12) << c.name;
        EXPECT_NEAR(canvas.view().offset.x(), c.view.offset.x(), 1e-9) << c.name;
        EXPECT_NEAR(canvas.view().offset.y(), c.view.offset.y(), 1e-9) << c.name;
        // Qt sets this attribute in setCursor() and clears it in unsetCursor(), so it tells a
        // removed cursor from one that was merely set back to an arrow.
        EXPECT_FALSE(canvas.testAttribute(Qt::WA_SetCursor)) << c.name << ": the cursor is back";
    }
}

// The canvas is switched from picture to live and back, so the test covers what the switch has to
// undo as well as what it turns on.
TEST(FigureZoomInput, APanHoldsTheClosedHandAndALiveFigureTakesTheFocusOnAClick) {
    QWidget page;
    FigureCanvas& canvas = *new FigureCanvas(&page);
    canvas.setGeometry(0, 0, 120, 80);
    EXPECT_EQ(canvas.focusPolicy(), Qt::NoFocus) << "a picture";
    canvas.setZoomable(true);
    EXPECT_EQ(canvas.focusPolicy(), Qt::ClickFocus);

    perform(canvas, {QEvent::MouseButtonPress, {10, 10}, Qt::MiddleButton, Qt::MiddleButton});
    ASSERT_TRUE(canvas.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(canvas.cursor().shape(), Qt::ClosedHandCursor);
    // Moves the figure by (20, 0). Without this shift the view would still be the identity, and
    // the reset checked at the end would prove nothing.
    perform(canvas, {QEvent::MouseMove, {30, 10}, Qt::NoButton, Qt::MiddleButton});
    perform(canvas, {QEvent::MouseButtonRelease, {30, 10}, Qt::MiddleButton, Qt::NoButton});
    EXPECT_FALSE(canvas.testAttribute(Qt::WA_SetCursor));

    // Made a picture again, it shows its figure as drawn.
    ASSERT_FALSE(canvas.view().isIdentity());
    // Leaving the live state must drop the view as well as the focus policy: a picture ignores
    // wheel and middle button, so a user could not undo a pan that stayed behind.
    canvas.setZoomable(false);
    EXPECT_TRUE(canvas.view().isIdentity());
    EXPECT_EQ(canvas.focusPolicy(), Qt::NoFocus);
}

// GoogleTest builds a new fixture for each test, so nothing drawn, labelled or resized in one test
// reaches the next.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Valid pixels are x 0..119 and y 0..79; the tests below use these edges in their
        // coordinates.
        canvas.setGeometry(0, 0, 120, 80);
        canvas.setFillColour(tColor(colors::clMoneyGreen));
    }

    // The tooltip hovering `point` shows ("" for none).
    QString hover(QPoint point) { return toolTipShownAt(&canvas, point); }

    FigureCanvas canvas;
};

TEST_F(CanvasTest, ShowsItsImageOneToOneWhateverItsSize) {
    // A source drawing a smaller image: the canvas shows it unstretched and the
    // fill colour beside it.
    FigureCanvas small(nullptr, [](QSize) {
        // The source ignores the size it is asked for and returns 40x30, so the canvas has to cope
        // with an image smaller than itself. The red pixel marks the image's last corner.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(39, 29, qRgb(255, 0, 0));
        return image;
    });
    small.setFillColour(Qt::blue);
    small.setGeometry(0, 0, 60, 50);
    const QImage shown = small.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(60, 50));
    // Stretching to 60x50 would move the red corner or smear it over its neighbour. Pixel (40, 29)
    // is the first one right of the image and (0, 30) the first one below it, so both show the
    // fill colour.
    EXPECT_EQ(shown.pixel(39, 29), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(38, 29), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(40, 29), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(0, 30), qRgb(0, 0, 255));

    // Every widget pixel is the image pixel at the same place.
    canvas.drawLine(QLine(3, 7, 90, 60), QPen(Qt::red, 1));
    canvas.drawEllipse(QRect(10, 10, 50, 30), QPen(Qt::black, 3), FigureCanvas::PenMode::Xor);
    // QImage's comparison also fails on differing formats, and a grabbed pixmap need not convert
    // to RGB32 by itself.
    const QImage grabbed = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed, canvas.image());
    EXPECT_EQ(grabbed, canvas.render());
}

TEST_F(CanvasTest, GrowingKeepsTheFigureAtItsPixels) {
    // The line runs to the last column, 119, so that after growing, the old edge and the first new
    // column, 120, can be checked side by side.
    canvas.drawLine(QLine(0, 0, 119, 0), QPen(Qt::red, 1));
    canvas.resize(200, 100);
    ASSERT_EQ(canvas.image().size(), QSize(200, 100));
    EXPECT_EQ(canvas.image().pixel(119, 0), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.image().pixel(120, 0), tColorRgb(colors::clMoneyGreen));
}

// Each stroke is drawn twice over the same background. The first pass must flip every touched
// pixel exactly once, as a pixel hit twice within a stroke would fall back to its old colour; the
// second pass must bring the background back.
TEST_F(CanvasTest, XorStrokesFlipEachPixelOnceAndTwiceRestore) {
    // A background of several colours, so a wrong operation shows.
    canvas.clear(Qt::white);
    canvas.drawOnImage(canvas.rect(), [](QPainter& painter) {
        painter.fillRect(0, 0, 60, 80, tColor(colors::clMoneyGreen));
        painter.fillRect(60, 40, 60, 40, tColor(colors::clSkyBlue));
    });
    const QImage before = canvas.image();

    struct Case {
        const char* name;
        std::function<void()> draw;
        // Empty for the ellipse, where it is enough that some pixels change.
        QList<QPoint> flipped;  // pixels the stroke must cover
    };
    const QPen thin(tColor(colors::clRed), 1);
    const QPen wide(tColor(0x00C0DC3F), 3);
    // The rectangle's corners follow from its origin plus its size: 10 + 80 = 90 and 10 + 50 = 60,
    // one pixel past QRect's own right() of 89 and bottom() of 59. Corners are where two sides
    // meet, so they show whether a pixel is flipped twice.
    const Case cases[] = {
        {"thin line",
         [&] { canvas.drawLine(QLine(5, 5, 110, 70), thin, FigureCanvas::PenMode::Xor); },
         {{5, 5}, {110, 70}}},
        {"wide line",
         [&] { canvas.drawLine(QLine(110, 5, 10, 75), wide, FigureCanvas::PenMode::Xor); },
         {{60, 40}, {110, 5}}},
        {"rectangle corners once",
         [&] { canvas.drawRect(QRect(10, 10, 80, 50), thin, FigureCanvas::PenMode::Xor); },
         {{10, 10}, {90, 10}, {10, 60}, {90, 60}, {50, 10}}},
        {"ellipse",
         [&] { canvas.drawEllipse(QRect(20, 15, 70, 50), wide, FigureCanvas::PenMode::Xor); },
         {}},
    };
    for (const Case& c : cases) {
        // The pen's colour is looked up by the case's name. A renamed or added case that uses the
        // thin pen must be changed here as well, or it is checked against the wide pen's colour.
        const QRgb pen = c.name == std::string_view("thin line") ||
                                 c.name == std::string_view("rectangle corners once")
                             ? thin.color().rgb()
                             : wide.color().rgb();
        c.draw();
        const QImage once = canvas.image();
        int changed = 0;
        for (int y = 0; y < once.height(); ++y) {
            for (int x = 0; x < once.width(); ++x) {
                ASSERT_EQ(qAlpha(once.pixel(x, y)), 255) << c.name << " at " << x << "," << y;
                if (once.pixel(x, y) == before.pixel(x, y)) continue;
                ++changed;
                // Both colours are opaque, so the XOR cancels their alpha to 0, and it is put back
                // with the mask. Red over white: FFFFFFFF ^ FFFF0000 = 0000FFFF, expected as
                // FF00FFFF.
                ASSERT_EQ(once.pixel(x, y), (before.pixel(x, y) ^ pen) | 0xFF000000u)
                    << c.name << " at " << x << "," << y;
            }
        }
        EXPECT_GT(changed, 0) << c.name;
        for (QPoint p : c.flipped) EXPECT_NE(once.pixel(p), before.pixel(p)) << c.name;
        // Besides being checked, the second pass leaves the background as it was, which the next
        // case needs, since `before` is taken just once.
        c.draw();
        EXPECT_EQ(canvas.image(), before) << c.name;
    }
}

TEST_F(CanvasTest, RenderHasTheImageTheOverlayAndTheLabelsOnTop) {
    canvas.clear(Qt::white);
    QRect painted;
    // The callback keeps a reference to the local `painted`, which records the area the canvas
    // asks for; a capture must ask for all of it.
    canvas.setOverlay([&painted](QPainter& painter, const QRect& exposed) {
        painted = exposed;
        painter.fillRect(QRect(0, 0, 60, 80) & exposed, Qt::blue);
    });
    // The box covers x 40..69 and so straddles the overlay's right edge at x 60: its text may fall
    // on blue as well as on white.
    FigureLabel cell = boxLabel(7, {40, 20, 30, 20}, u"77"_s);
    cell.colour = colors::clRed;
    cell.fontHeight = 14;
    canvas.addLabel(cell);

    const QImage shown = canvas.render();
    EXPECT_EQ(painted, canvas.rect());
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 255)) << "overlay over the image";
    EXPECT_EQ(shown.pixel(100, 5), qRgb(255, 255, 255)) << "image";
    // Smoothed glyph edges mix with the background, so one clearly red pixel is enough. White
    // fails the limit on green and the overlay's blue fails the limit on red, so neither passes
    // for text.
    bool text = false;
    for (int y = 20; y < 40; ++y)
        for (int x = 40; x < 70; ++x)
            text = text || (qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 100);
    EXPECT_TRUE(text) << "the label's red text over the overlay";
    for (int y = 20; y < 40; ++y)
        for (int x = 40; x < 70; ++x)
            ASSERT_EQ(canvas.image().pixel(x, y), qRgb(255, 255, 255))
                << "labels stay out of the image";

    canvas.clearLabels();
    canvas.clearOverlay();
    EXPECT_EQ(canvas.render(), canvas.image());
}

TEST_F(CanvasTest, LabelsWithoutASizeFitTheirTextAndShowTheirTooltips) {
    canvas.setToolTip(u"the surface"_s);
    // No size is given, so the canvas has to measure the text and store the box; labelRect() is
    // therefore asked about the canvas's copy, not this one.
    FigureLabel label;
    label.number = 1;
    label.text = u"123"_s;
    label.position = QPoint(10, 10);
    label.tooltip = u"2024-1-1 "_s;
    label.showTooltip = true;
    canvas.addLabel(label);
    FigureLabel silent = boxLabel(2, {60, 10, 20, 20}, u"hidden"_s, false);
    canvas.addLabel(silent);

    const QRect box = labelRect(canvas.labels().at(0));
    EXPECT_EQ(box.topLeft(), QPoint(10, 10));
    EXPECT_GT(box.width(), 10);
    EXPECT_GT(box.height(), 8);

    EXPECT_EQ(hover(box.center()), u"2024-1-1 "_s);
    // The silent label still covers the canvas: its empty answer must not fall through to "the
    // surface".
    EXPECT_EQ(hover({65, 15}), QString()) << "tooltip switched off";
    EXPECT_EQ(hover({100, 70}), u"the surface"_s) << "no item: the canvas's own tooltip";

    // The overlay paints nothing here but answers for tooltips: "cell" from x 100 on and an empty
    // string elsewhere. At (100, 70) its answer now comes before the canvas's own tooltip.
    canvas.setOverlay([](QPainter&, const QRect&) {},
                      [](QPoint p) { return p.x() >= 100 ? u"cell"_s : QString(); });
    EXPECT_EQ(hover({100, 70}), u"cell"_s);
    EXPECT_EQ(hover(box.center()), u"2024-1-1 "_s) << "labels lie over the overlay";
}

// Whether two pictures are the same pixel for pixel; if not, how many pixels
// differ, by how much at most, and where the first one is.
testing::AssertionResult samePixels(const QImage& shown, const QImage& expected) {
    // The sizes are compared first, as the loop reads both pictures at the same coordinates.
    // Comparing pixel values instead of whole images lets pictures of different formats count as
    // equal.
    if (shown.size() != expected.size())
        return testing::AssertionFailure()
               << "size " << shown.width() << "x" << shown.height() << ", expected "
               << expected.width() << "x" << expected.height();
    int differing = 0, most = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            if (a == b) continue;
            if (differing++ == 0) first = QPoint(x, y);
            most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ, by up to " << most
                                       << ", the first at " << first.x() << "," << first.y();
}

// The canvas as it looks with every label laid out and drawn straight onto it,
// each text measured in its font and centred in its box.
QImage drawnLabelByLabel(const FigureCanvas& canvas, const QString& family) {
    // A second canvas takes over size, fill colour and image but no labels or overlay, so its
    // capture is the bare figure to draw the texts on.
    FigureCanvas bare;
    bare.resize(canvas.size());
    bare.setFillColour(canvas.fillColour());
    bare.setImage(canvas.image());
    QImage shown = bare.render();
    QPainter painter(&shown);
    for (const FigureLabel& label : canvas.labels()) {
        if (label.text.isEmpty()) continue;
        const QFont font = vclFont(family, label.fontHeight);
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(tColor(label.colour));
        const QRect box = labelRect(label);
        // drawText() takes the baseline, hence the ascent on top of the centring. With a box 24
        // high, a text height of 14 and an ascent of 11, the baseline lies (24 - 14) / 2 + 11 = 16
        // below the box's top. The divisions are whole-number ones, and a different rounding would
        // shift a text by a pixel.
        painter.drawText(QPoint(box.x() + (box.width() - metrics.horizontalAdvance(label.text)) / 2,
                                box.y() + (box.height() - metrics.height()) / 2 + metrics.ascent()),
                         label.text);
    }
    return shown;
}

// The steps build on one another on the same canvas, and after each one the picture is compared
// with a fresh drawing of the current labels. Anything the canvas keeps from an earlier state and
// fails to renew shows up as differing pixels.
TEST_F(CanvasTest, LabelsShowExactlyAsDrawnOneByOneThroughEveryChange) {
    // A figure of several colours under labels of several heights and colours:
    // fitted and boxed, overlapping, Chinese, empty, partly off the canvas.
    canvas.clear(Qt::white);
    canvas.drawOnImage(canvas.rect(), [](QPainter& painter) {
        painter.fillRect(0, 0, 60, 80, tColor(colors::clMoneyGreen));
        painter.fillRect(60, 40, 60, 40, tColor(colors::clSkyBlue));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(0, 0, 119, 79);
    });
    // Without `box` the size stays invalid, which makes the canvas fit the box to the text.
    auto label = [](const QString& text, QPoint at, int height, TColor colour, QSize box = {}) {
        FigureLabel made;
        made.text = text;
        made.position = at;
        made.fontHeight = height;
        made.colour = colour;
        made.size = box;
        return made;
    };
    // The steps below address the first three labels by position, so new ones belong at the end.
    canvas.setLabels({label(u"123"_s, {2, 3}, 10, colors::clBlack),
                      label(u"45"_s, {12, 5}, 14, colors::clRed),
                      label(u"东南"_s, {50, 30}, 12, colors::clBlue),
                      label(u"7"_s, {70, 10}, 12, colors::clBlack, {30, 24}),
                      label(QString(), {80, 50}, 10, colors::clRed),
                      label(u"2024-1-1"_s, {95, 60}, 11, colors::clFuchsia)});
    const QString family = u"Tahoma"_s;

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Order matters: shrinking to 90x60 puts the date at {95, 60} and the added label at {40, 60}
    // outside the canvas, and clearing comes last because it leaves nothing to compare but the
    // bare image.
    const Step steps[] = {
        {"as set", [] {}},
        {"a label added",
         [&] {
             canvas.addLabel(label(u"88"_s, {40, 60}, 10, colors::clGreen));
         }},
        {"a text changed",
         [&] {
             FigureLabel changed = canvas.labels()[0];
             changed.text = u"1234"_s;
             canvas.replaceLabel(0, changed);
         }},
        {"a colour changed",
         [&] {
             FigureLabel changed = canvas.labels()[1];
             changed.colour = colors::clFuchsia;
             canvas.replaceLabel(1, changed);
         }},
        {"a label moved",
         [&] {
             FigureLabel changed = canvas.labels()[2];
             changed.position += QPoint(-20, 15);
             canvas.replaceLabel(2, changed);
         }},
        {"a stroke under the labels",
         [&] { canvas.drawLine(QLine(0, 9, 119, 14), QPen(Qt::darkYellow, 3)); }},
        {"tooltips given",
         [&] {
             FigureLabels tipped = canvas.labels();
             for (FigureLabel& each : tipped) each.tooltip = u"tip"_s;
             canvas.setLabels(tipped);
         }},
        {"the canvas grown", [&] { canvas.resize(160, 100); }},
        {"the canvas shrunk", [&] { canvas.resize(90, 60); }},
        {"labels replaced",
         [&] {
             canvas.setLabels({label(u"9"_s, {5, 5}, 16, colors::clBlue),
                               label(u"10"_s, {30, 20}, 9, colors::clRed, {40, 12})});
         }},
        {"labels cleared", [&] { canvas.clearLabels(); }},
    };
    for (const Step& step : steps) {
        step.change();
        const QImage expected = drawnLabelByLabel(canvas, family);
        if (!canvas.labels().empty()) {
            // Guards the reference itself: if it showed no text, a canvas that painted none would
            // pass. With all labels cleared the two are meant to be equal, so the check is
            // skipped.
            ASSERT_NE(expected, canvas.image().copy(canvas.rect())) << step.name << ": no labels";
        }
        EXPECT_TRUE(samePixels(canvas.render(), expected)) << step.name << ": captured";
        EXPECT_TRUE(samePixels(canvas.grab().toImage(), expected)) << step.name << ": painted";
        // Captures and paints are two routes to the same picture. The repeated capture shows that
        // painting the widget in between leaves nothing behind that changes the result.
        EXPECT_TRUE(samePixels(canvas.render(), expected))
            << step.name << ": captured after painting";
    }
}

TEST_F(CanvasTest, ALabelFamilyRefitsAndRedrawsEveryLabel) {
    FigureLabel wide;
    wide.text = u"WWW888"_s;
    wide.position = QPoint(5, 20);
    wide.fontHeight = 14;
    canvas.setLabels({wide});
    const QImage inTahoma = canvas.render();
    const QString family = u"DejaVu Serif"_s;
    canvas.setLabelFamily(family);
    // The box was fitted in the first family, so it has to be measured again; keeping the old
    // width would centre the new text wrongly.
    EXPECT_EQ(canvas.labels()[0].size.width(),
              QFontMetrics(vclFont(family, 14)).horizontalAdvance(wide.text));
    EXPECT_TRUE(samePixels(canvas.render(), drawnLabelByLabel(canvas, family)));
    EXPECT_TRUE(samePixels(canvas.grab().toImage(), drawnLabelByLabel(canvas, family)));
    // This needs the two families to resolve to different fonts on the machine that runs the test.
    EXPECT_NE(canvas.render(), inTahoma) << "the text drawn in the new family";
}

TEST_F(CanvasTest, LabelsStaySharpOnAScreenOfTwiceThePixels) {
    // Painted at a pixel ratio of 2, the texts are drawn at the full resolution,
    // exactly as each label drawn straight onto the screen.
    FigureLabel number;
    number.text = u"2468"_s;
    number.position = QPoint(10, 12);
    number.fontHeight = 12;
    number.colour = colors::clRed;
    // Copied before `number` gets any size, so height and colour are shared while text, place and
    // box are its own: one label is fitted, the other centred in a given box.
    FigureLabel boxed = number;
    boxed.text = u"西北"_s;
    boxed.position = QPoint(50, 40);
    boxed.size = QSize(50, 30);
    canvas.setLabels({number, boxed});

    auto atRatioTwo = [&] {
        // The image has 240x160 pixels, but with its ratio of 2 a painter still works in the
        // canvas's 120x80 coordinates. The ratio must be set before a painter opens on it, and the
        // fill is needed because a new QImage holds arbitrary pixels.
        QImage image(canvas.size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        return image;
    };
    QImage expected = atRatioTwo();
    {
        // The inner scope ends the painter before the finished picture is compared.
        QPainter painter(&expected);
        painter.drawImage(QPoint(), canvas.image());
        for (const FigureLabel& label : canvas.labels()) {
            const QFont font = vclFont(u"Tahoma"_s, label.fontHeight);
            const QFontMetrics metrics(font);
            painter.setFont(font);
            painter.setPen(tColor(label.colour));
            const QRect box = labelRect(label);
            painter.drawText(
                QPoint(box.x() + (box.width() - metrics.horizontalAdvance(label.text)) / 2,
                       box.y() + (box.height() - metrics.height()) / 2 + metrics.ascent()),
                label.text);
        }
    }
    // The capture at the end of the first round works at a ratio of 1. The second round shows that
    // the widget then paints at a ratio of 2 again, not with texts enlarged from that capture.
    for (int round = 0; round < 2; ++round) {
        QImage shown = atRatioTwo();
        // As the screen paints it: the widget drawn into a device of that ratio.
        static_cast<QWidget&>(canvas).render(&shown);
        EXPECT_TRUE(samePixels(shown, expected)) << "round " << round;
        // A capture in between is at the canvas's own pixels.
        EXPECT_EQ(canvas.render().size(), canvas.size());
    }
}

TEST_F(CanvasTest, BitmapFilesRoundTripAndReportTheirErrors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    canvas.drawLine(QLine(0, 0, 119, 79), QPen(Qt::red, 2));
    canvas.drawRect(QRect(5, 5, 30, 20), QPen(tColor(colors::clSkyBlue), 1),
                    FigureCanvas::PenMode::Xor);
    const QString path = dir.filePath(u"figure.bmp"_s);
    canvas.saveBitmap(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A Windows bitmap starts with these two bytes, so the file is checked apart from the canvas's
    // own loader, which might also read other formats.
    EXPECT_EQ(file.read(2), "BM");
    file.close();

    FigureCanvas other;
    other.setGeometry(0, 0, 120, 80);
    other.loadBitmap(path);
    EXPECT_EQ(other.image(), canvas.image());

    // The folder is never created, so opening the file for writing must fail, and the failure has
    // to arrive as an AppError.
    const QString unwritable = dir.filePath(u"missing/figure.bmp"_s);
    try {
        canvas.saveBitmap(unwritable);
        ADD_FAILURE() << "saving into a missing folder succeeded";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(u"Cannot create file \""_s + unwritable + u"\". "_s))
            << error.message().toStdString();
        // The fixed words, quotes, full stop and space around the path take 20 + 3 = 23
        // characters, so a message longer than the path plus 24 has at least two characters of
        // reason.
        EXPECT_GT(error.message().size(), unwritable.size() + 24) << "the reason is given";
    }

    const QImage kept = other.image();
    // Two ways to fail: the first file does not exist, the second exists but holds plain text.
    // Both must be reported with the same opening words.
    for (const QString& bad : {dir.filePath(u"none.bmp"_s), dir.filePath(u"text.bmp"_s)}) {
        if (bad.endsWith(u"text.bmp"_s)) {
            // The file object closes at the end of this block, which writes its contents out
            // before the canvas tries to load them.
            QFile text(bad);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a bitmap");
        }
        try {
            other.loadBitmap(bad);
            ADD_FAILURE() << "loaded " << bad.toStdString();
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(u"Cannot open file \""_s + bad + u"\". "_s))
                << error.message().toStdString();
        }
        EXPECT_EQ(other.image(), kept) << "a failed load keeps the picture";
    }
}

}  // namespace
