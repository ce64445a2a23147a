/*
 * Checks the main window's fixed layout, its page codes and the deletion of numbered snapshot
 * files. The tests find widgets by object name, switch tabs by caption with showToolPage, and then
 * look at the window's state or at files under programFilePath. Showing the window is an event of
 * its own: it changes the page code and deletes snapshots, so it matters whether a file is planted
 * before or after show().
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTabBar>
#include <QTabWidget>

#include "core/files/ProgramFolder.h"
#include "support/UiDriver.h"
#include "ui/shell/TForm5.h"

namespace {

TEST(MainWindow, OpensWithItsNineToolPagesAndMatrixInFront) {
    TForm5 window;
    EXPECT_EQ(window.objectName(), "Form5");
    EXPECT_EQ(window.windowTitle(), "玄枢策 V1.1");
    EXPECT_EQ(window.size(), QSize(671, 495));
    // Resizable now, but never below the designed size.
    EXPECT_EQ(window.minimumSize(), QSize(671, 495));

    auto* outer = control<QTabWidget>(window, "RzPageControl1");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->count(), 1);
    EXPECT_EQ(outer->widget(0)->objectName(), "TabSheet6");
    EXPECT_EQ(outer->tabText(0), "江恩理论");
    EXPECT_NE(control<QWidget>(window, "rzsprtr1"), nullptr);

    auto* pages = control<QTabWidget>(window, "rzpgcntrl1");
    ASSERT_NE(pages, nullptr);
    buildAllPages(window);
    // Names and captions pair up by tab index, so a page that moves has to move in both lists.
    const QStringList names = {"rztbshtTabSheet3", "rztbshtTabSheet4", "rztbsht江恩四方形",
                               "rztbshtTabSheet5", "rztbshtTabSheet1", "rztbsht江恩六角形",
                               "rztbsht轮中轮",    "rztbsht九方图",    "rztbsht行情图"};
    const QStringList captions = {"波动法则",   "周期理论", "江恩四方形", "九九格", "矩阵",
                                  "江恩六角形", "轮中轮",   "九方图",     "行情图"};
    ASSERT_EQ(pages->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
        EXPECT_EQ(pages->tabText(i), captions[i]);
    }
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "矩阵");
}

TEST(MainWindow, ShowingPagesSetsTheActiveToolPageCode) {
    TForm5 window;
    EXPECT_EQ(window.activeToolPage(), 0) << "no page shown before the window is";
    EXPECT_EQ(window.drawingSession().penColour, 12639295u);
    window.show();
    EXPECT_EQ(window.activeToolPage(), 15);

    // Each code is the tab index plus 11: 九九格 at index 3 gives 14. 矩阵 comes last because it is
    // already in front after show(), so only a return to it is a real switch.
    const QList<std::pair<QString, int>> visits = {
        {"波动法则", 11}, {"周期理论", 12}, {"江恩四方形", 13}, {"九九格", 14}, {"江恩六角形", 16},
        {"轮中轮", 17},   {"九方图", 18},   {"行情图", 19},     {"矩阵", 15}};
    for (const auto& [caption, code] : visits) {
        showToolPage(window, caption);
        EXPECT_EQ(window.activeToolPage(), code) << caption.toStdString();
    }
}

void writeSnapshotFiles(const QStringList& names) {
    for (const QString& name : names) {
        QFile file(programFilePath(name));
        // ASSERT_TRUE needs a void function, and on failure it leaves only this helper, not the
        // calling test. Opening for writing is enough to create an empty file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

TEST(MainWindow, ShowingTheWindowAndLeavingMatrixDeleteTheSnapshots) {
    TForm5 window;
    // Written after the constructor and before show(), so showing is what deletes them. 20.bmp
    // goes and 21.bmp stays, which puts the upper end of the deleted numbers at 20.
    writeSnapshotFiles({"0.bmp", "7.bmp", "20.bmp", "21.bmp", "test.bmp"});
    window.show();  // the first display is a resize
    EXPECT_FALSE(QFile::exists(programFilePath("0.bmp")));
    EXPECT_FALSE(QFile::exists(programFilePath("7.bmp")));
    EXPECT_FALSE(QFile::exists(programFilePath("20.bmp")));
    EXPECT_TRUE(QFile::exists(programFilePath("21.bmp")));
    EXPECT_TRUE(QFile::exists(programFilePath("test.bmp")));

    writeSnapshotFiles({"3.bmp"});
    showToolPage(window, "周期理论");  // leaves "矩阵"
    EXPECT_FALSE(QFile::exists(programFilePath("3.bmp")));

    writeSnapshotFiles({"4.bmp"});
    showToolPage(window, "九九格");  // the cycle page has no work on hide
    EXPECT_TRUE(QFile::exists(programFilePath("4.bmp")));
}

}  // namespace

namespace {

TEST(MainWindow, ToolPageControlKeepsThreePixelsFromEveryEdgeOfItsSheet) {
    TForm5 window;
    window.show();
    auto* sheet = control<QWidget>(window, "TabSheet6");
    auto* pages = control<QWidget>(window, "rzpgcntrl1");
    ASSERT_TRUE(sheet && pages);
    ASSERT_EQ(pages->parentWidget(), sheet);
    const QRect inner = pages->geometry();
    EXPECT_EQ(inner.left(), 3);
    EXPECT_EQ(inner.top(), 3);
    // QRect::right() is left plus width minus 1, hence the extra 1: a control 94 wide at 3 in a
    // sheet of 100 ends at 96, and 100 - 1 - 96 is 3.
    EXPECT_EQ(sheet->width() - 1 - inner.right(), 3) << "right margin";
    EXPECT_EQ(sheet->height() - 1 - inner.bottom(), 3) << "bottom margin";
    EXPECT_EQ(control<QWidget>(window, "rzsprtr1")->width(), sheet->width());

    // The tabs share the control's full width from the first show on.
    const QTabBar* bar = static_cast<QTabWidget*>(pages)->tabBar();
    EXPECT_GE(bar->width(), pages->width() - 7);
    // An equal share is rounded down and given one pixel of slack: for nine tabs on 650 pixels,
    // 650 / 9 is 72, so each tab must be at least 71 wide.
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_GE(bar->tabRect(i).width(), pages->width() / bar->count() - 1) << i;
}

// Leaving a page runs its Hide work: only "矩阵" and "江恩六角形" delete the
// undo snapshots.
TEST(MainWindow, LeavingEachToolPageRunsItsOwnHideWork) {
    const QList<std::pair<QString, bool>> pages = {
        {"波动法则", false}, {"周期理论", false},  {"江恩四方形", false}, {"九九格", false},
        {"矩阵", true},      {"江恩六角形", true}, {"轮中轮", false}};
    TForm5 window;
    window.show();
    for (const auto& [caption, deletes] : pages) {
        showToolPage(window, caption);
        // The file is planted once the page is in front; planted earlier, it could be deleted by
        // the page left on the way in.
        writeSnapshotFiles({"5.bmp"});
        // Leave for a page without Hide work of its own, then come back.
        showToolPage(window, caption == "九九格" ? "周期理论" : "九九格");
        EXPECT_EQ(QFile::exists(programFilePath("5.bmp")), !deletes) << caption.toStdString();
        QFile::remove(programFilePath("5.bmp"));
    }
}

}  // namespace
