/*
 * Checks where the main window opens, how its place is kept in the settings file, and where
 * message boxes appear in relation to it. Closing a window writes the [窗口] section and the next
 * window opens from it, so a test either closes a first window or writes the file itself before
 * constructing one. Message boxes are caught while an action runs, and their frames are compared
 * with the window's.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/files/ProfileFile.h"
#include "core/files/WindowPlace.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/UiDriver.h"
#include "ui/shell/Settings.h"
#include "ui/shell/TForm5.h"

namespace {

QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

std::string shown(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// The frames of the message boxes `action` opens, each closed once seen.
QList<QRect> boxFramesDuring(const std::function<void()>& action) {
    QList<QRect> frames;
    answerDialogsDuring<QMessageBox>(action, [&frames](QMessageBox* box) {
        // The frame is taken while the box is still open; done() then closes it and lets the
        // action continue.
        frames << box->frameGeometry();
        box->done(QMessageBox::Ok);
    });
    return frames;
}

// A box is centred over the window when its middle is the window's, give or
// take Qt's allowance for a frame it cannot know (10 px across, 40 down).
void expectCentredOver(const QRect& box, const QRect& window) {
    EXPECT_LE(std::abs(box.center().x() - window.center().x()), 10)
        << "box " << shown(box) << " window " << shown(window);
    EXPECT_LE(std::abs(box.center().y() - window.center().y()), 40)
        << "box " << shown(box) << " window " << shown(window);
    EXPECT_TRUE(screenArea().contains(box)) << shown(box);
}

// Loads the file anew at each call. An empty optional compares unequal to a QPoint, so a missing
// place fails the tests that expect one.
std::optional<QPoint> placeInFile() {
    return storedWindowPlace(ProfileDocument::load(settingsFilePath()));
}

TEST(MainWindowPlace, TheFirstStartOpensCentredAndFullyOnTheScreen) {
    TForm5 window;
    window.show();
    EXPECT_TRUE(screenArea().contains(window.frameGeometry())) << shown(window.frameGeometry());
    // One pixel is allowed over both axes together, since centres are whole pixels and halves get
    // rounded.
    EXPECT_LE((window.frameGeometry().center() - screenArea().center()).manhattanLength(), 1)
        << shown(window.frameGeometry()) << " on " << shown(screenArea());
    EXPECT_EQ(window.size(), QSize(671, 495)) << "the client area stays as designed";
}

TEST(MainWindowPlace, ALaterStartReopensWhereTheWindowWasClosed) {
    {
        TForm5 window;
        window.show();
        window.move(40, 70);
        EXPECT_TRUE(messageBoxesDuring([&] { window.close(); }).isEmpty());
    }
    EXPECT_EQ(placeInFile(), QPoint(40, 70));
    EXPECT_TRUE(readFileBytes(settingsFilePath()).endsWith("\r\n[窗口]\r\n左=40\r\n上=70\r\n"))
        << "after the pages' sections";
    TForm5 window;
    window.show();
    EXPECT_EQ(window.pos(), QPoint(40, 70));
}

TEST(MainWindowPlace, MaximisedItKeepsThePlaceItHadBefore) {
    TForm5 window;
    window.show();
    window.move(30, 60);
    // Maximising changes the window's geometry, yet the close has to store 30,60, the place from
    // before.
    window.N4Click();  // 全屏显示
    EXPECT_TRUE(messageBoxesDuring([&] { window.close(); }).isEmpty());
    EXPECT_EQ(placeInFile(), QPoint(30, 60));
}

TEST(MainWindowPlace, APlaceThatIsOnNoScreenAnyMoreComesBackOntoOne) {
    // The first two lie far out to the right and to the upper left. The third may start on a
    // screen, but a window of at least 671 by 495 placed at 700,700 reaches to 1370 and 1194, so
    // the whole frame is checked and not just its corner.
    const QList<QPoint> stored = {{5000, 300}, {-4000, -4000}, {700, 700}};
    for (const QPoint place : stored) {
        writeFileBytes(
            settingsFilePath(),
            QStringLiteral("[窗口]\r\n左=%1\r\n上=%2\r\n").arg(place.x()).arg(place.y()).toUtf8());
        TForm5 window;
        window.show();
        EXPECT_TRUE(screenArea().contains(window.frameGeometry()))
            << shown(window.frameGeometry()) << " from " << place.x() << "," << place.y();
    }
}

// A bad stored price: start-up shows the conversion message before the window
// is shown, over the place where it then opens.
TEST(MainWindowPlace, ErrorBoxesOpenCentredOverTheWindow) {
    writeFileBytes(settingsFilePath(), "[波动法则]\r\nL低点价格=1.2.3\r\n");
    std::unique_ptr<TForm5> window;
    // The box opens inside the constructor, so construction itself has to run as the watched
    // action; the pointer lets the window outlive the lambda.
    const QList<QRect> atStart = boxFramesDuring([&] { window = std::make_unique<TForm5>(); });
    window->show();
    // This has to be an ASSERT: atStart[0] is read next, and an empty list has no such element.
    ASSERT_EQ(atStart.size(), 1);
    expectCentredOver(atStart[0], window->frameGeometry());

    // A page's own message and a conversion message, after the window moved.
    window->move(20, 30);
    showToolPage(*window, "波动法则");
    auto* price = control<QLineEdit>(*window, "rzdt1");
    auto* compute = control<QPushButton>(*window, "btn4");
    for (const char* typed : {"", "1..2"}) {
        typeInto(price, QString::fromLatin1(typed));
        const QList<QRect> boxes = boxFramesDuring([&] { click(compute); });
        ASSERT_EQ(boxes.size(), 1) << typed;
        expectCentredOver(boxes[0], window->frameGeometry());
    }
}

}  // namespace
