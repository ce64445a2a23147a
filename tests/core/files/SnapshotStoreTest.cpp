#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include "core/figures/DrawingSession.h"
#include "core/files/BitmapFile.h"
#include "core/files/ProgramFolder.h"
#include "core/files/SnapshotStore.h"
#include "support/Files.h"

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
    BitmapWriter writer;
    const QImage base = filled({8, 6}, qRgb(1, 2, 3));
    const QImage stroke = filled({8, 6}, qRgb(4, 5, 6));
    writeSnapshot(base, 0, u"img6"_s, writers, writer);
    writeSnapshot(stroke, 1, u"img6"_s, writers, writer);
    writer.waitForWrites();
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
    BitmapWriter writer;
    writeSnapshot(filled({30, 20}, qRgb(9, 9, 9)), 1, u"img7"_s, writers, writer);
    writeSnapshot(filled({30, 20}, qRgb(8, 8, 8)), 2, u"img7"_s, writers, writer);
    writeSnapshot(filled({12, 10}, qRgb(7, 7, 7)), 3, u"img8"_s, writers, writer);
    writeSnapshot(filled({12, 10}, qRgb(6, 6, 6)), 4, u"img8"_s, writers, writer);
    writer.waitForWrites();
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
    BitmapWriter writer;
    std::vector<BitmapWriter::Failure> reported;
    writer.setFailureHandler([&](const std::vector<BitmapWriter::Failure>& failures) {
        reported = failures;
        forgetFailedSnapshots(failures, writers);
    });
    setProgramFolderOverride(u"/nonexistent/folder"_s);
    writeSnapshot(filled({4, 4}, qRgb(0, 0, 0)), 3, u"img6"_s, writers, writer);
    writer.waitForWrites();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].message.startsWith(u"Cannot create file \""_s + snapshotPath(3)))
        << reported[0].message.toStdString();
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

// The worker writes the files in the order given, byte for byte as the UI
// thread wrote them before; the image handed over may be drawn into at once.
TEST(BitmapWriter, WritesInOrderTheBytesOfAFlushedWrite) {
    QImage image = filled({31, 17}, qRgb(10, 20, 30));
    saveBitmapFile(image, u"flushed.bmp"_s);
    BitmapWriter writer;
    writer.write(image, u"first.bmp"_s);
    image.fill(qRgb(200, 100, 0));  // the caller draws on
    writer.write(image, u"first.bmp"_s);
    writer.write(filled({31, 17}, qRgb(10, 20, 30)), u"second.bmp"_s);
    writer.waitForWrites();
    EXPECT_EQ(readFileBytes(u"second.bmp"_s), readFileBytes(u"flushed.bmp"_s));
    EXPECT_EQ(loadBitmapFile(u"first.bmp"_s), image) << "the later write of one file wins";
}

// A failed write is reported once, on the thread that made the writer: either
// by waitForWrites or by the report the worker posts, never both.
TEST(BitmapWriter, EachFailureIsReportedOnce) {
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "waited for" : "posted");
        std::vector<QString> reported;
        {
            BitmapWriter writer;
            writer.setFailureHandler([&](const std::vector<BitmapWriter::Failure>& failures) {
                for (const auto& failure : failures) reported.push_back(failure.message);
            });
            writer.write(filled({4, 4}, qRgb(0, 0, 0)), u"/nonexistent/folder/3.bmp"_s);
            writer.write(filled({4, 4}, qRgb(0, 0, 0)), u"good.bmp"_s);
            if (waited) writer.waitForWrites();
            for (int turn = 0; turn < 200 && reported.empty(); ++turn) {
                QCoreApplication::processEvents();
                QThread::msleep(5);
            }
            QCoreApplication::processEvents();
            writer.waitForWrites();
        }
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_TRUE(reported[0].startsWith(u"Cannot create file \"/nonexistent/folder/3.bmp\""_s))
            << reported[0].toStdString();
        EXPECT_TRUE(QFile::exists(u"good.bmp"_s)) << "the writes after it go on";
        QFile::remove(u"good.bmp"_s);
    }
}

// A snapshot whose write failed is not undone into: what is left in its place
// is no picture of this run.
TEST(DrawingSession, AFailedSnapshotWriteIsReportedAndNeverUndoneInto) {
    DrawingSession session;
    QStringList shown;
    session.setWriteFailureHandler([&](const QString& messages) { shown << messages; });
    session.snapshotStroke(filled({6, 6}, qRgb(2, 2, 2)), u"img6"_s);  // 1.bmp
    ASSERT_TRUE(QDir(programFolder()).mkdir(u"2.bmp"_s));
    session.snapshotStroke(filled({6, 6}, qRgb(3, 3, 3)), u"img6"_s);  // 2.bmp fails
    session.snapshotStroke(filled({6, 6}, qRgb(4, 4, 4)), u"img6"_s);  // 3.bmp
    EXPECT_FALSE(session.restoreSnapshot(u"img6"_s)) << "2.bmp holds no picture of this run";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(u"Cannot create file \""_s + snapshotPath(2)))
        << shown[0].toStdString();
}

}  // namespace
