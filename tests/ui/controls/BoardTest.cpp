#include "ui/controls/Board.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "support/Errors.h"
#include "support/Printers.h"
#include "ui/controls/Widgets.h"

namespace {

// A three-cell board in a row, the middle cell yellow.
class BoardTest : public testing::Test {
protected:
    void SetUp() override {
        board.build(&parent, 3, [](int n) {
            return BoardCell{.name = QStringLiteral("cell%1").arg(n),
                             .corner = {10 + 50 * (n - 1), 20},
                             .colour = n == 2 ? colors::clYellow : colors::clWindow};
        });
    }

    QWidget parent;
    Board board;
};

TEST_F(BoardTest, BuildsNamedNumberedCellsWhereTheModelSays) {
    ASSERT_EQ(board.count(), 3);
    for (int n = 1; n <= 3; ++n) {
        QLineEdit* cell = parent.findChild<QLineEdit*>(QStringLiteral("cell%1").arg(n));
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

}  // namespace
