/*
 * Turns a cell number into its name, pixel corner, colour and table place. The number is first
 * split into a 0-based row and column, and that split throws AppError for numbers outside 1 to 81,
 * so no array is indexed out of range. Rows count from the bottom here, while the name table and
 * the results table count from the top, so both lookups flip the row.
 */
#include "core/grid9/Grid9Board.h"

#include <array>

#include "core/base/AppError.h"
#include "core/figures/BoardTable.h"

namespace grid9 {

namespace {

// The board as it looks: top row first, left column first.
constexpr std::array<std::array<const char*, kSide>, kSide> kNamesAsShown = {{
    {"rzdt185", "rzdt197", "rzdt198", "rzdt213", "rzdt214", "rzdt229", "rzdt230", "rzdt245",
     "rzdt246"},
    {"rzdt184", "rzdt196", "rzdt199", "rzdt212", "rzdt215", "rzdt228", "rzdt231", "rzdt244",
     "rzdt247"},
    {"rzdt183", "rzdt195", "rzdt200", "rzdt211", "rzdt216", "rzdt227", "rzdt232", "rzdt243",
     "rzdt248"},
    {"rzdt182", "rzdt194", "rzdt201", "rzdt210", "rzdt217", "rzdt226", "rzdt233", "rzdt242",
     "rzdt249"},
    {"rzdt181", "rzdt180", "rzdt179", "rzdt178", "rzdt177", "rzdt254", "rzdt175", "rzdt89",
     "rzdt174"},
    {"rzdt186", "rzdt193", "rzdt202", "rzdt209", "rzdt218", "rzdt225", "rzdt234", "rzdt241",
     "rzdt250"},
    {"rzdt187", "rzdt192", "rzdt203", "rzdt208", "rzdt219", "rzdt224", "rzdt235", "rzdt240",
     "rzdt251"},
    {"rzdt188", "rzdt191", "rzdt204", "rzdt207", "rzdt220", "rzdt223", "rzdt236", "rzdt239",
     "rzdt252"},
    {"rzdt189", "rzdt190", "rzdt205", "rzdt206", "rzdt221", "rzdt222", "rzdt237", "rzdt238",
     "rzdt253"},
}};

// Column edges from the left, row edges from the bottom row up.
constexpr std::array<int, kSide> kColumnLefts = {5, 48, 91, 133, 176, 219, 261, 304, 347};
// Measured downwards, so the values fall by 24 per row: 200 for the bottom row, 8 for the top one.
constexpr std::array<int, kSide> kRowTops = {200, 176, 152, 128, 104, 80, 56, 32, 8};

// Where a cell lies, 0-based: row 0 at the bottom, column 0 at the left.
int checkedIndex(int number) {
    if (number < 1 || number > kCellCount)
        throw AppError(QStringLiteral("No cell %1 on the nine-by-nine board").arg(number));
    return number - 1;
}
int rowOf(int number) {
    // Numbers run up a column, so the remainder is the row: cell 14 has index 13, which gives row
    // 4, column 1.
    return checkedIndex(number) % kSide;
}
int columnOf(int number) {
    return checkedIndex(number) / kSide;
}

}  // namespace

QString cellName(int number) {
    // Cell 1, row 0, reads the last line of the table: "rzdt189".
    return QString::fromLatin1(kNamesAsShown[kSide - 1 - rowOf(number)][columnOf(number)]);
}

QPoint cellCorner(int number) {
    return {kColumnLefts[columnOf(number)], kRowTops[rowOf(number)]};
}

bool isKeyCell(int number) {
    const int row = rowOf(number);
    const int column = columnOf(number);
    constexpr int middle = kSide / 2;
    // The last test is the falling diagonal: cell 9 has row 8, column 0, sum 8.
    return row == middle || column == middle || row == column || row + column == kSide - 1;
}

TColor cellColour(int number) {
    // Must come first: cell 1 is on a diagonal and would otherwise turn yellow.
    if (number == 1) return colors::clRed;
    return isKeyCell(number) ? colors::clYellow : colors::clWindow;
}

BoardCell boardCell(int number) {
    return {.name = cellName(number), .corner = cellCorner(number), .colour = cellColour(number)};
}

CsvTable boardTable(const QStringList& texts) {
    return ::boardTable(texts, [](int number) {
        // Cell 1 becomes row 9, column 1; cell 81 becomes row 1, column 9.
        return BoardPlace{kSide - rowOf(number), columnOf(number) + 1};
    });
}

}  // namespace grid9
