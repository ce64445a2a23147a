/*
 * Checks the zoom and pan arithmetic of a figure view, which holds a scale and an offset and maps
 * figure points to surface points and back. zoomedAbout, panned and fittedView each return a new
 * view, so the tests compare what the mapping gives before and after. The last two tests cover
 * what drawing at a scale needs: readable text sizes and lines cut to the visible rectangle.
 */
#include <gtest/gtest.h>

#include "core/figures/FigureView.h"
#include "support/Printers.h"

namespace {

TEST(FigureView, ZoomKeepsTheFigurePointUnderTheCursor) {
    struct Row {
        const char* what;
        FigureView view;
        double factor;
        QPointF about;
    };
    const Row rows[] = {
        {"in from 1:1", {}, kZoomStep, {100, 50}},
        {"out from 1:1", {}, 1 / kZoomStep, {300, 200}},
        {"in on a panned view", {2.0, {-40, 17}}, kZoomStep, {13, 400}},
        {"in by three notches", {0.01, {229, 210}}, kZoomStep * kZoomStep * kZoomStep, {0, 0}},
    };
    for (const Row& row : rows) {
        const QPointF before = row.view.toFigure(row.about);
        // The minimum of 1e-6 lies far below the scales used here, so the lower limit cannot
        // disturb the expected product, even for the row that starts at 0.01.
        const FigureView zoomed = zoomedAbout(row.view, row.factor, row.about, 1e-6);
        EXPECT_NEAR(zoomed.scale, row.view.scale * row.factor, 1e-12) << row.what;
        const QPointF after = zoomed.toFigure(row.about);
        EXPECT_NEAR(after.x(), before.x(), 1e-9) << row.what;
        EXPECT_NEAR(after.y(), before.y(), 1e-9) << row.what;
    }
}

TEST(FigureView, ZoomStopsAtItsLimitsAndComesBackToOneToOneExactly) {
    // The factor 1000 is held at kMaxZoom, and 0.001 at the minimum passed in as the last
    // argument.
    EXPECT_EQ(zoomedAbout({}, 1000.0, {0, 0}, 0.1).scale, kMaxZoom);
    EXPECT_EQ(zoomedAbout({}, 0.001, {0, 0}, 0.1).scale, 0.1);

    // Seven steps in and seven out multiply by kZoomStep and by its rounded reciprocal, which can
    // leave a tiny error in scale and offset. That residue must not keep the view from counting as
    // 1:1.
    FigureView view;
    for (int i = 0; i < 7; ++i) view = zoomedAbout(view, kZoomStep, {123, 77}, 0.1);
    for (int i = 0; i < 7; ++i) view = zoomedAbout(view, 1 / kZoomStep, {123, 77}, 0.1);
    EXPECT_TRUE(view.isIdentity()) << view.scale << " " << view.offset.x();
}

// A surface point is the figure point times the scale plus the offset: 4 x 2.5 + 10 = 20 and 8 x
// 2.5 - 20 = 0. Panning adds surface pixels unscaled, so (20, 0) moved by (5, 7) is (25, 7).
TEST(FigureView, MapsBothWaysAndPans) {
    const FigureView view{2.5, {10, -20}};
    EXPECT_EQ(view.toSurface(QPointF(4, 8)), QPointF(20, 0));
    EXPECT_EQ(view.toFigure(QPointF(20, 0)), QPointF(4, 8));
    EXPECT_EQ(view.toSurface(QRectF(0, 0, 10, 4)), QRectF(10, -20, 25, 10));
    EXPECT_EQ(view.transform().map(QPointF(4, 8)), QPointF(20, 0));
    const FigureView moved = panned(view, {5, 7});
    EXPECT_EQ(moved.toSurface(QPointF(4, 8)), QPointF(25, 7));
    EXPECT_FALSE(panned({}, {1, 0}).isIdentity());
}

TEST(FigureView, FitCentresTheWholeFigureInsideTheMargin) {
    struct Row {
        const char* what;
        QRectF figure;
        QSizeF surface;
    };
    const Row rows[] = {
        // 300000 rings of 30-pixel cells around the first-start area.
        {"a huge run chart", QRectF(-17999740, -17999780, 35999970, 35999970), {458, 420}},
        {"a small figure grows", QRectF(100, 100, 50, 20), {458, 420}},
        {"wider than high", QRectF(-1000, 0, 4000, 10), {476, 414}},
    };
    for (const Row& row : rows) {
        const FigureView view = fittedView(row.figure, row.surface);
        const QRectF shown = view.toSurface(row.figure);
        EXPECT_GE(shown.left(), kFitMargin - 1e-6) << row.what;
        EXPECT_GE(shown.top(), kFitMargin - 1e-6) << row.what;
        EXPECT_LE(shown.right(), row.surface.width() - kFitMargin + 1e-6) << row.what;
        EXPECT_LE(shown.bottom(), row.surface.height() - kFitMargin + 1e-6) << row.what;
        // It touches the margin on one side at least, and sits in the middle.
        const bool fills =
            std::abs(shown.width() - (row.surface.width() - 2 * kFitMargin)) < 1e-6 ||
            std::abs(shown.height() - (row.surface.height() - 2 * kFitMargin)) < 1e-6;
        // A small figure may reach kMaxZoom before it touches the margin, so the cap is accepted
        // in place of a filled side.
        EXPECT_TRUE(fills || view.scale == kMaxZoom) << row.what;
        EXPECT_NEAR(shown.center().x(), row.surface.width() / 2, 1e-6) << row.what;
        EXPECT_NEAR(shown.center().y(), row.surface.height() / 2, 1e-6) << row.what;
        // Zooming out may go below the fit, to half of it.
        EXPECT_LE(minimumScale(row.figure, row.surface), view.scale / 2 + 1e-15) << row.what;
    }
    // An empty figure has no extent to fit, so the view stays at 1:1.
    EXPECT_TRUE(fittedView(QRectF(), {458, 420}).isIdentity());
}

TEST(FigureView, TextsTooSmallToReadAreLeftOut) {
    struct Row {
        int pixels;
        double scale;
        int expected;
    };
    // The scaled size is rounded and 0 means the text is not drawn: 11 x 0.5 = 5.5 gives 6, but 11
    // x 0.4 = 4.4 gives 0. The 4-pixel text is kept at 4 and dropped once 0.8 would shrink it.
    const Row rows[] = {
        {11, 1.0, 11},
        {11, 2.0, 22},
        {11, 0.6, 7},
        {11, 0.5, 6},
        {11, 0.4, 0},
        // Drawn smaller than readable at 1:1, it shows as long as it keeps its size.
        {4, 1.0, 4},
        {4, 1.25, 5},
        {4, 0.8, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(scaledTextPixels(row.pixels, row.scale), row.expected)
            << row.pixels << " px at " << row.scale;
}

TEST(FigureView, LinesAreCutToTheRectangle) {
    const QRectF rect(0, 0, 100, 50);
    struct Row {
        const char* what;
        QLineF line;
        std::optional<QLineF> expected;
    };
    // The line at y = 60 spans the rectangle's whole width but lies below its bottom edge at 50.
    // The vertical line has no x extent to divide by, so it has to be rejected by its position
    // alone.
    const Row rows[] = {
        {"inside", QLineF(10, 10, 20, 20), QLineF(10, 10, 20, 20)},
        {"across", QLineF(-1e9, 25, 1e9, 25), QLineF(0, 25, 100, 25)},
        {"diagonal in", QLineF(-50, -50, 50, 50), QLineF(0, 0, 50, 50)},
        {"outside", QLineF(-10, 60, 200, 60), std::nullopt},
        {"vertical beside", QLineF(-1, 0, -1, 50), std::nullopt},
    };
    for (const Row& row : rows) {
        const std::optional<QLineF> cut = clippedLine(row.line, rect);
        // Must stop on a mismatch, because the checks below read both optionals.
        ASSERT_EQ(cut.has_value(), row.expected.has_value()) << row.what;
        if (!cut) continue;
        // Ends are compared one to one, so cutting must keep the line's direction.
        EXPECT_NEAR(cut->x1(), row.expected->x1(), 1e-6) << row.what;
        EXPECT_NEAR(cut->y1(), row.expected->y1(), 1e-6) << row.what;
        EXPECT_NEAR(cut->x2(), row.expected->x2(), 1e-6) << row.what;
        EXPECT_NEAR(cut->y2(), row.expected->y2(), 1e-6) << row.what;
    }
}

}  // namespace
