/*
 * Tests where the main window opens and how its last place is kept in the settings. windowPlace
 * takes the frame size, the stored place if there is one, the screens and the mouse position, and
 * returns the top left corner. A parameterised table covers the usual cases, and a separate test
 * covers frames larger than the screen. The other tests take a place through storeWindowPlace, a
 * saved file and storedWindowPlace, which returns nothing when the entry is unusable.
 */
#include "core/files/WindowPlace.h"

#include <gtest/gtest.h>

#include "core/files/ProfileFile.h"
#include "support/Files.h"

#include <cctype>
#include <optional>
#include <string>

namespace {

// Available areas: a 1600 x 1000 screen with a 30 px panel at the bottom, a
// 1280 x 1024 screen to its right, and the first screen at scale 2.
const QRect kLeft(0, 0, 1600, 970);
// Starts at x 1600, where kLeft ends, and reaches to 2880, so the two form one desktop without a
// gap.
const QRect kRight(1600, 0, 1280, 1024);
// kLeft in logical pixels at scale 2: 1600 / 2 by 970 / 2. It is 38 pixels lower than the frame.
const QRect kScaled(0, 0, 800, 485);
// The window: its 671 x 495 client area in a frame of 4 px borders and a 20 px title.
const QSize kFrame(679, 523);

struct PlaceCase {
    const char* name;
    QList<QRect> screens;
    // Empty on a first start; the mouse then selects the screen.
    std::optional<QPoint> stored;
    QPoint mouse;
    QPoint place;
};

class WindowPlaceTable : public testing::TestWithParam<PlaceCase> {};

// The corner is printed by hand so that a failure shows both coordinates.
TEST_P(WindowPlaceTable, OpensFullyOnAScreen) {
    const PlaceCase& c = GetParam();
    const QPoint place = windowPlace(kFrame, c.stored, c.screens, c.mouse);
    EXPECT_EQ(place, c.place) << "(" << place.x() << ", " << place.y() << ")";
}

// Centring rounds down: on kRight (1280 - 679) / 2 gives 300 and (1024 - 523) / 2 gives 250. A
// stored place is pushed back until the frame fits. At x 1200 the frame has 400 pixels on kLeft
// and 279 on kRight, so kLeft gets it, and x becomes 1600 - 679 = 921. When the frame is too high,
// as on kScaled, y is 0 and not the negative (485 - 523) / 2. The first screen in the list serves
// as the primary one.
INSTANTIATE_TEST_SUITE_P(
    WindowPlace, WindowPlaceTable,
    testing::Values(
        PlaceCase{"first start: centred on the screen under the mouse",
                  {kLeft, kRight},
                  std::nullopt,
                  QPoint(2000, 500),
                  QPoint(1600 + 300, 250)},
        PlaceCase{"first start, mouse on the first screen",
                  {kLeft, kRight},
                  std::nullopt,
                  QPoint(10, 10),
                  QPoint(460, 223)},
        PlaceCase{"first start, mouse on no screen: the primary one",
                  {kRight, kLeft},
                  std::nullopt,
                  QPoint(-50, 2000),
                  QPoint(1600 + 300, 250)},
        PlaceCase{"a stored place on a screen is kept",
                  {kLeft, kRight},
                  QPoint(1700, 40),
                  QPoint(10, 10),
                  QPoint(1700, 40)},
        PlaceCase{"a place across two screens goes onto the one with most of it",
                  {kLeft, kRight},
                  QPoint(1200, 100),
                  QPoint(),
                  QPoint(921, 100)},
        PlaceCase{"a place off the right edge comes back fully",
                  {kLeft},
                  QPoint(1500, 900),
                  QPoint(),
                  QPoint(1600 - 679, 970 - 523)},
        PlaceCase{"a place above and left of the screen comes down",
                  {kLeft},
                  QPoint(-300, -8),
                  QPoint(),
                  QPoint(0, 0)},
        PlaceCase{"the place on an unplugged screen moves to the nearest one",
                  {kLeft},
                  QPoint(2100, 300),
                  QPoint(10, 10),
                  QPoint(1600 - 679, 300)},
        PlaceCase{"far off every screen, the nearest one",
                  {kLeft, kRight},
                  QPoint(9000, -4000),
                  QPoint(),
                  QPoint(2880 - 679, 0)},
        PlaceCase{"scale 2 on 1600 x 1000: the designed place would hang off the screen",
                  {kScaled},
                  std::nullopt,
                  QPoint(400, 200),
                  QPoint(60, 0)},
        PlaceCase{"scale 2, a place stored at scale 1",
                  {kScaled},
                  QPoint(460, 223),
                  QPoint(),
                  QPoint(800 - 679, 0)},
        PlaceCase{
            "no screen known: the designed place", {}, std::nullopt, QPoint(), QPoint(320, 154)},
        PlaceCase{"no screen known: the stored place", {}, QPoint(5, 6), QPoint(), QPoint(5, 6)}),
    [](const testing::TestParamInfo<PlaceCase>& info) {
        // Google Test accepts only letters, digits and underscores in a parameter name, and the
        // names must differ. Two cases whose descriptions differ only in punctuation would clash.
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(WindowPlace, AFrameLargerThanItsScreenKeepsItsTitleBarOnIt) {
    // Smaller than the 679 x 523 frame in both directions, so no position fits. The top left
    // corner takes precedence and the overhang goes to the right and the bottom.
    const QRect small(0, 0, 640, 480);
    EXPECT_EQ(windowPlace(kFrame, std::nullopt, {small}, QPoint()), QPoint(0, 0));
    EXPECT_EQ(windowPlace(kFrame, QPoint(-100, 300), {small}, QPoint()), QPoint(0, 0));
    // On a second screen, the corner goes to that screen's corner.
    EXPECT_EQ(
        windowPlace(kFrame, std::nullopt, {kLeft, QRect(1600, 100, 640, 480)}, QPoint(1700, 200)),
        QPoint(1600, 100));
}

TEST(WindowPlace, TheClosedPlaceIsKeptInASectionOfItsOwnAfterThePages) {
    writeFileBytes("设置.ini", "[波动法则]\r\nL低点价格=10\r\n[矩阵]\r\n步长=1\r\n");
    ProfileDocument settings = ProfileDocument::load("设置.ini");
    EXPECT_EQ(storedWindowPlace(settings), std::nullopt);
    // A negative x is valid: it belongs to a screen left of the primary one.
    storeWindowPlace(settings, QPoint(-1200, 37));
    settings.save("设置.ini");
    // The earlier sections must come through byte for byte, with the new one added after them.
    EXPECT_EQ(readFileBytes("设置.ini"),
              QByteArray("[波动法则]\r\nL低点价格=10\r\n[矩阵]\r\n步长=1\r\n"
                         "[窗口]\r\n左=-1200\r\n上=37\r\n"));
    EXPECT_EQ(storedWindowPlace(ProfileDocument::load("设置.ini")), QPoint(-1200, 37));

    // A second close replaces the place where it stands.
    storeWindowPlace(settings, QPoint(5, 6));
    // The same document is saved again, now with its section already present, so the values must
    // be replaced and not added a second time.
    settings.save("设置.ini");
    EXPECT_EQ(storedWindowPlace(ProfileDocument::load("设置.ini")), QPoint(5, 6));
    EXPECT_EQ(readFileBytes("设置.ini").count("[窗口]"), 1);
}

TEST(WindowPlace, ADamagedPlaceReadsAsNone) {
    struct Row {
        const char* lines;
        std::optional<QPoint> place;
    };
    // Blanks and quotes are removed by the profile read before the number is parsed, so "-20" in
    // quotes counts. Both halves must be whole numbers: a missing 上 or a 10.5 discards the pair.
    // 99999999999 does not fit a 32-bit int, and 2000000 does but is still refused, so there is a
    // tighter limit on the range. In the last row the keys stand in another section.
    const QList<Row> rows = {
        {"[窗口]\r\n左=10\r\n上=20\r\n", QPoint(10, 20)},
        {"[窗口]\r\n左= 10 \r\n上=\"-20\"\r\n", QPoint(10, -20)},
        {"[窗口]\r\n左=10\r\n", std::nullopt},
        {"[窗口]\r\n左=10.5\r\n上=20\r\n", std::nullopt},
        {"[窗口]\r\n左=abc\r\n上=20\r\n", std::nullopt},
        {"[窗口]\r\n左=10\r\n上=99999999999\r\n", std::nullopt},
        {"[窗口]\r\n左=2000000\r\n上=0\r\n", std::nullopt},
        {"[矩阵]\r\n左=10\r\n上=20\r\n", std::nullopt},
    };
    for (const Row& row : rows) {
        writeFileBytes("设置.ini", row.lines);
        EXPECT_EQ(storedWindowPlace(ProfileDocument::load("设置.ini")), row.place) << row.lines;
    }
}

}  // namespace
