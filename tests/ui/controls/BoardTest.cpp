/*
 * Rows of numbered edit cells are built, filled and read back, first as a plain board and then as
 * one that remembers its last filling and turns it into chart lines. A filling is a list of texts,
 * for a time filling with one moment per text. Prices are read from the cells when the lines are
 * asked for, while moments come from the filling and only their labels from the cells. A message,
 * a silent stop or a filling of the wrong size must leave the remembered filling alone.
 */
#include "ui/controls/Board.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "core/figures/BoardTable.h"
#include "support/Errors.h"
#include "support/Moments.h"
#include "support/Printers.h"
#include "support/UiDriver.h"
#include "ui/controls/FilledBoard.h"
#include "ui/controls/Widgets.h"

namespace {

// A three-cell board in a row, the middle cell yellow.
BoardCell rowCell(int n) {
    // Cells are numbered from 1 and stand 50 apart, so the left edges are 10, 60 and 110.
    return BoardCell{.name = QStringLiteral("cell%1").arg(n),
                     .corner = {10 + 50 * (n - 1), 20},
                     .colour = n == 2 ? colors::clYellow : colors::clWindow};
}

class BoardTest : public testing::Test {
protected:
    // The cells become children of parent, which is declared before the board and so outlives it.
    void SetUp() override { board.build(&parent, 3, rowCell); }

    QWidget parent;
    Board board;
};

TEST_F(BoardTest, BuildsNamedNumberedCellsWhereTheModelSays) {
    ASSERT_EQ(board.count(), 3);
    for (int n = 1; n <= 3; ++n) {
        QLineEdit* cell = parent.findChild<QLineEdit*>(QStringLiteral("cell%1").arg(n));
        // An ASSERT, since the lines below use the pointer and a missing cell would be null.
        ASSERT_EQ(cell, board.cell(n)) << n;
        EXPECT_EQ(cell->parentWidget(), &parent);
        EXPECT_EQ(cell->text(), QString::number(n));
        EXPECT_EQ(cell->geometry(), QRect(10 + 50 * (n - 1), 20, 44, 21));
        EXPECT_EQ(cell->minimumSize(), cell->maximumSize()) << "fixed size";
    }
    EXPECT_EQ(backgroundOf(board.cell(2)), tColor(colors::clYellow));
    EXPECT_EQ(backgroundOf(board.cell(3)), tColor(colors::clWindow));
    // The focus chain follows the numbers.
    EXPECT_EQ(board.cell(1)->nextInFocusChain(), board.cell(2));
    EXPECT_EQ(board.cell(2)->nextInFocusChain(), board.cell(3));
}

// The number of texts is checked before the first cell is touched. Otherwise two texts for three
// cells would leave "x", "y", "c" behind the error.
TEST_F(BoardTest, WritesAWholeFillingOrNoCell) {
    board.write({"a", "b", "c"});
    EXPECT_EQ(board.texts(), QStringList({"a", "b", "c"}));

    for (const QStringList& wrong :
         {QStringList{"x", "y"}, QStringList{"w", "x", "y", "z"}, QStringList{}}) {
        EXPECT_EQ(errorOf([&] { board.write(wrong); }),
                  QStringLiteral("A board of 3 cells cannot show %1 texts").arg(wrong.size()));
        EXPECT_EQ(board.texts(), QStringList({"a", "b", "c"}));
    }
}

// The chart's lines, one text each: name, the text shown, and the price or moment drawn.
QStringList linesOf(const std::vector<prices::OverlayLine>& lines) {
    // A line holds either a moment or a price, and isMoment() must be asked first, as only then
    // may the optional moment be read. The seconds are printed because the cell texts lack them.
    QStringList shown;
    for (const prices::OverlayLine& line : lines)
        shown << line.name + u' ' + line.text + u' ' +
                     (line.isMoment() ? formatDateTime(u"yyyy-mm-dd hh:nn:ss", *line.moment)
                                      : QString::number(line.price));
    return shown;
}

// The same three cells, keeping their last filling.
class FilledBoardTest : public testing::Test {
protected:
    void SetUp() override { board.build(&parent, 3, rowCell); }

    // No moments marks a price filling, whose levels are later parsed from the cells.
    static BoardOutcome priceFilling(const QStringList& texts) {
        return BoardOutcome::of({.texts = texts, .moments = {}});
    }
    static BoardOutcome timeFilling(const QStringList& texts,
                                    const std::vector<DateTime>& moments) {
        return BoardOutcome::of({.texts = texts, .moments = moments});
    }

    // The moment filling most tests start from; the seconds are in no text.
    const std::vector<DateTime> filledMoments = {
        at(2017, 3, 21, 9, 30, 15), at(2017, 3, 21, 9, 34, 15), at(2017, 3, 21, 9, 38, 15)};
    BoardOutcome minutes() const {
        return timeFilling({"21-09:30", "21-09:34", "21-09:38"}, filledMoments);
    }

    QWidget parent;
    // The board gets a function that makes its table from the current texts. Here cell n is placed
    // at {1, n}, so the third row reads "3", "1", "3" and then the text.
    FilledBoard board{[](const QStringList& texts) {
        return boardTable(texts, [](int n) { return BoardPlace{1, n}; });
    }};
};

// Fresh cells show 1, 2 and 3, which would parse as prices, so the lines must depend on a filling
// having been shown and not on the texts alone.
TEST_F(FilledBoardTest, DrawsNothingBeforeItsFirstFilling) {
    EXPECT_TRUE(board.overlayLines().empty());

    EXPECT_EQ(messageBoxesDuring([&] {
                  board.showFilling(&parent, BoardOutcome::withMessage("请输入正确的价格"));
              }),
              QStringList{"请输入正确的价格"});
    EXPECT_TRUE(messageBoxesDuring([&] {
                    board.showFilling(&parent, BoardOutcome::silentStop());
                }).isEmpty());
    EXPECT_EQ(board.texts(), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(board.overlayLines().empty()) << "a refusal is no filling";
}

TEST_F(FilledBoardTest, PriceLevelsAreReadFromTheCellsAsShown) {
    board.showFilling(&parent, priceFilling({"3000", "3010.5", "3021"}));
    EXPECT_EQ(board.texts(), QStringList({"3000", "3010.5", "3021"}));
    board.cell(3)->setText(" 99 ");  // typed over by the user

    EXPECT_EQ(linesOf(board.overlayLines()),
              QStringList({"格1 3000 3000", "格2 3010.5 3010.5", "格3 99 99"}));
    // The table keeps the text as typed, blanks included, while the chart line above shows it
    // trimmed and draws at 99.
    EXPECT_EQ(board.table().rows.at(2), QStringList({"3", "1", "3", " 99 "}));

    board.cell(2)->setText("记号");
    EXPECT_EQ(board.overlayLines().size(), 2u) << "a cell that shows no number draws no line";
}

// The second cell no longer shows a time but still draws its line at 09:34:15, with the trimmed
// new text as label. The 15 seconds could not have come from the texts.
TEST_F(FilledBoardTest, MomentsAreTheFillingsOwnUnderTheTextsShownNow) {
    board.showFilling(&parent, minutes());
    board.cell(2)->setText("记号 ");

    EXPECT_EQ(linesOf(board.overlayLines()),
              QStringList({"格1 21-09:30 2017-03-21 09:30:15", "格2 记号 2017-03-21 09:34:15",
                           "格3 21-09:38 2017-03-21 09:38:15"}));
}

// After each refusal the lines are compared with those of the time filling. The wrong size matters
// most: the cells must accept the texts before the new filling replaces the old, or lines and
// cells would disagree.
TEST_F(FilledBoardTest, OnlyAFillingTheCellsShowReplacesTheLastOne) {
    board.showFilling(&parent, minutes());
    const QStringList drawn = linesOf(board.overlayLines());
    ASSERT_EQ(drawn.size(), 3);

    messageBoxesDuring(
        [&] { board.showFilling(&parent, BoardOutcome::withMessage("请输入正确的时间间隔")); });
    EXPECT_EQ(linesOf(board.overlayLines()), drawn) << "after a message";
    board.showFilling(&parent, BoardOutcome::silentStop());
    EXPECT_EQ(linesOf(board.overlayLines()), drawn) << "after a silent stop";
    EXPECT_EQ(errorOf([&] {
                  board.showFilling(&parent, priceFilling({"1", "2"}));
              }),
              "A board of 3 cells cannot show 2 texts");
    EXPECT_EQ(linesOf(board.overlayLines()), drawn) << "after a filling of another size";

    board.showFilling(&parent, priceFilling({"10", "20", "30"}));
    EXPECT_EQ(linesOf(board.overlayLines()), QStringList({"格1 10 10", "格2 20 20", "格3 30 30"}))
        << "a price filling drops the moments";
    board.showFilling(&parent, minutes());
    EXPECT_EQ(linesOf(board.overlayLines()), drawn) << "a time filling brings them back";
}

}  // namespace
