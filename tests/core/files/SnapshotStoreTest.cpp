#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "core/base/AppError.h"
#include "core/figures/DrawingSession.h"
#include "core/files/BitmapFile.h"
#include "core/files/ProgramFolder.h"
#include "core/files/SnapshotStore.h"

using namespace drawing;
using namespace Qt::StringLiterals;

namespace {

QImage filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(SnapshotNumbers, StrokesCountOneToNineteenThenZero) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {18, 19}, {19, 0}, {-1, 1}, {-7, 1}};
    for (const auto& [counter, next] : cases)
        EXPECT_EQ(nextStrokeSnapshot(counter), next) << counter;
    // Twenty strokes after a capture: the twentieth overwrites the base 0.
    int counter = 0;
    for (int stroke = 1; stroke <= 20; ++stroke) counter = nextStrokeSnapshot(counter);
    EXPECT_EQ(counter, 0);
}

TEST(SnapshotStore, UndoStepsBackThroughThisPicturesSnapshots) {
    SnapshotWriters writers;
    const QImage base = filled({8, 6}, qRgb(1, 2, 3));
    const QImage stroke = filled({8, 6}, qRgb(4, 5, 6));
    writeSnapshot(base, 0, u"img6"_s, writers);
    writeSnapshot(stroke, 1, u"img6"_s, writers);
    int counter = 1;
    const auto restored = restoreSnapshot(counter, u"img6"_s, writers);
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, base);
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(QFile::exists(snapshotPath(1)));
    EXPECT_TRUE(QFile::exists(snapshotPath(0)));
    // Nothing earlier: nothing restored, the counter goes below zero.
    EXPECT_FALSE(restoreSnapshot(counter, u"img6"_s, writers));
    EXPECT_EQ(counter, -1);
}

TEST(SnapshotStore, UndoNeverLoadsAnotherPicturesSnapshot) {
    // Strokes on the wheel (1, 2) and then on the nine-by-nine picture (3, 4):
    // the snapshot before the counter belongs to img8, so the wheel keeps its picture.
    SnapshotWriters writers;
    writeSnapshot(filled({30, 20}, qRgb(9, 9, 9)), 1, u"img7"_s, writers);
    writeSnapshot(filled({30, 20}, qRgb(8, 8, 8)), 2, u"img7"_s, writers);
    writeSnapshot(filled({12, 10}, qRgb(7, 7, 7)), 3, u"img8"_s, writers);
    writeSnapshot(filled({12, 10}, qRgb(6, 6, 6)), 4, u"img8"_s, writers);
    int counter = 4;
    EXPECT_FALSE(restoreSnapshot(counter, u"img7"_s, writers));
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(QFile::exists(snapshotPath(4)));
    // A file left from before this run belongs to no picture either.
    saveBitmapFile(filled({5, 5}, qRgb(1, 1, 1)), snapshotPath(10));
    counter = 11;
    EXPECT_FALSE(restoreSnapshot(counter, u"img7"_s, writers));
}

TEST(SnapshotStore, ANewFigureForgetsThePicturesEarlierSnapshots) {
    SnapshotWriters writers;
    writers.record(0, u"img4"_s);
    writers.record(1, u"img4"_s);
    writers.record(2, u"img7"_s);
    writers.forgetPicture(u"img4"_s);
    EXPECT_FALSE(writers.wroteBy(0, u"img4"_s));
    EXPECT_FALSE(writers.wroteBy(1, u"img4"_s));
    EXPECT_TRUE(writers.wroteBy(2, u"img7"_s));
}

TEST(SnapshotStore, AnUnwritableSnapshotReportsTheFileAndBooksNothing) {
    SnapshotWriters writers;
    setProgramFolderOverride(u"/nonexistent/folder"_s);
    try {
        writeSnapshot(filled({4, 4}, qRgb(0, 0, 0)), 3, u"img6"_s, writers);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(u"Cannot create file \""_s))
            << error.message().toStdString();
    }
    EXPECT_FALSE(writers.wroteBy(3, u"img6"_s));
}

TEST(DeleteSnapshots, RemovesZeroToTwentyAndKeepsTestBmp) {
    const QImage image = filled({4, 4}, qRgb(0, 0, 0));
    DrawingSession session;
    for (int stroke = 1; stroke <= 7; ++stroke) session.snapshotStroke(image, u"img6"_s);
    ASSERT_EQ(session.snapshotCounter(), 7);
    for (int number = 0; number <= 20; ++number) saveBitmapFile(image, snapshotPath(number));
    saveBitmapFile(image, snapshotPath(21));
    saveBitmapFile(image, programFilePath(u"test.bmp"_s));
    session.DeleteSnapshots();
    for (int number = 0; number <= 20; ++number) EXPECT_FALSE(QFile::exists(snapshotPath(number)));
    EXPECT_TRUE(QFile::exists(snapshotPath(21)));
    EXPECT_TRUE(QFile::exists(programFilePath(u"test.bmp"_s)));
    EXPECT_EQ(session.snapshotCounter(), 0);
}

}  // namespace
