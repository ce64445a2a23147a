/*
 * Checks how the path of the last loaded price file gets through the settings file from one run of
 * the window to the next. A test writes a small bar file, loads it through the page of a first
 * window and closes that window so that the settings are written. A second window then starts on
 * the same settings, and the price page is built explicitly, because that is when the stored path
 * is used. Loading ends asynchronously, so the tests wait for the page's finish signal before they
 * close the window or look at the chart.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "support/Files.h"
#include "support/StartedWindow.h"
#include "support/UiDriver.h"
#include "ui/canvas/PriceChart.h"
#include "ui/pages/PriceChartPage.h"
#include "ui/shell/TForm5.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSettings = u"设置.ini"_s;

// The page as its first showing builds it.
PriceChartPage* pageOf(const StartedWindow& run) {
    // Building comes first, since findChild returns null while the page does not exist.
    run.build(ToolPage::PriceChart);
    return run.window->findChild<PriceChartPage*>();
}

// Loads a file through the page as the dialog would, and waits for its end.
void loadAndWait(PriceChartPage* page, const QString& path) {
    messageBoxesDuring([&] {
        page->loadFile(path);
        waitForSignal(page, &PriceChartPage::loadFinished, page->isLoading());
    });
}

QString writeBars() {
    // Built from the current directory, so the path is absolute and can be compared literally with
    // the stored one.
    const QString path = QDir::current().filePath(u"bars.csv"_s);
    writeFileBytes(path, "2020-01-02,10,11,9,10.5\n2020-01-03,10.5,12,10,11.5\n");
    return path;
}

TEST(PriceChartSettings, NoFileLoadedLeavesTheSettingsWithoutTheSection) {
    const StartedWindow run = startWindow();
    run.close();
    EXPECT_FALSE(QString::fromUtf8(readFileBytes(kSettings)).contains(u"[行情图]"_s));
}

TEST(PriceChartSettings, TheLastFileIsKeptAfterEverySectionAndLoadedWithItsPage) {
    const QString path = writeBars();
    {
        // This run lives in a block of its own, so the second window can know the path only from
        // the settings file.
        const StartedWindow run = startWindow();
        loadAndWait(pageOf(run), path);
        run.close();
    }
    const QString text = QString::fromUtf8(readFileBytes(kSettings));
    const qsizetype section = text.indexOf(u"[行情图]"_s);
    ASSERT_GE(section, 0) << text.toStdString();
    // After every section of the pages; only the window's place, written
    // after the pages' inputs, may follow it.
    const qsizetype next = text.indexOf(u'[', section + 1);
    EXPECT_TRUE(next < 0 || text.mid(next).startsWith(u"[窗口]"_s)) << text.toStdString();
    EXPECT_GT(section, text.indexOf(u"[矩阵]"_s));
    EXPECT_TRUE(text.mid(section).contains(u"文件="_s + path)) << text.toStdString();

    const StartedWindow again = startWindow();
    EXPECT_TRUE(again.messages.isEmpty()) << again.messages.join(u" | ").toStdString();
    EXPECT_FALSE(again.window->isPageBuilt(ToolPage::PriceChart)) << "built when first shown";
    EXPECT_TRUE(again.build(ToolPage::PriceChart).isEmpty());
    EXPECT_EQ(again.window->findChild<QLineEdit*>(u"pricesFile"_s)->text(), path);
    // The remembered file loads on the page's worker, as a chosen one does.
    auto* page = again.window->findChild<PriceChartPage*>();
    // The wait is inside the watched call, so a box raised while the load finishes would be
    // counted too.
    EXPECT_TRUE(messageBoxesDuring([&] {
                    waitForSignal(page, &PriceChartPage::loadFinished, page->isLoading());
                }).isEmpty());
    EXPECT_EQ(page->loadSummaryLabel->text(), u"已读入 2 根K线。"_s);
    EXPECT_TRUE(again.window->findChild<PriceChart*>()->hasBars());
}

TEST(PriceChartSettings, AFileGoneSinceIsSaidOnceAndNothingElseIsLost) {
    const QString path = writeBars();
    {
        const StartedWindow run = startWindow();
        loadAndWait(pageOf(run), path);
        run.close();
    }
    // Removed between the runs, while the settings still name it.
    ASSERT_TRUE(QFile::remove(path));
    const StartedWindow again = startWindow();
    EXPECT_TRUE(again.messages.isEmpty()) << "the start itself says nothing";
    // The one message comes from building the page and names the full path.
    EXPECT_EQ(again.build(ToolPage::PriceChart),
              QStringList{u"上次载入的行情文件已不存在："_s + path});
    EXPECT_FALSE(again.window->findChild<PriceChart*>()->hasBars());
    EXPECT_EQ(again.window->findChild<QLineEdit*>(u"rzdt1"_s)->text(), u"10"_s)
        << "the other inputs load as before";
}

}  // namespace
