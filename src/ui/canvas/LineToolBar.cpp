/*
 * Builds the vertical bar of line-tool buttons and draws their icons in code. One constant table
 * holds, for each command, its object names, tool tip, icon painter and handler; the constructor
 * walks it to create the buttons, and lineToolIcon looks up the painter in it. The table is
 * indexed by the command's value, and a compile-time check keeps the two in step. The bar filters
 * its parent's events so that it can move to the right edge whenever the parent is resized.
 */
#include "ui/canvas/LineToolBar.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>

#include "core/base/Colors.h"
#include "core/figures/LineTools.h"
#include "ui/canvas/LineToolCommands.h"

namespace {

const QColor kInk(0, 0, 128);

void paintSlantedLine(QPainter& painter) {
    painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
}

void paintArrow(QPainter& painter) {
    // The shaft stops half a pixel short of the head's tip at (13.5, 2.5), so its round cap does
    // not blunt the point.
    painter.drawLine(QPointF(2.5, 13.5), QPointF(13, 3));
    QPainterPath head;
    head.moveTo(13.5, 2.5);
    head.lineTo(7.5, 4);
    head.lineTo(12, 8.5);
    head.closeSubpath();
    // The painter arrives without a brush; without this line the head would be only an outline.
    painter.setBrush(kInk);
    painter.drawPath(head);
}

void paintSquare(QPainter& painter) {
    painter.drawRect(QRectF(2.5, 2.5, 11, 11));
}

void paintCircle(QPainter& painter) {
    painter.drawEllipse(QRectF(2, 2, 12, 12));
}

void paintGrid(QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    // Centred on half coordinates, a pen one unit wide fills whole pixels: the line at 4.5 covers
    // pixel 4 exactly and stays sharp under antialiasing.
    for (const double at : {4.5, 8.5, 12.5}) {
        painter.drawLine(QPointF(1, at), QPointF(15, at));
        painter.drawLine(QPointF(at, 1), QPointF(at, 15));
    }
}

void paintSquareWithDiagonals(QPainter& painter) {
    // The thinner pen replaces the default one of 1.5, which would blur these closely spaced lines
    // together.
    painter.setPen(QPen(kInk, 1));
    painter.drawRect(QRectF(1.5, 1.5, 13, 13));
    painter.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
    painter.drawLine(QPointF(14.5, 1.5), QPointF(1.5, 14.5));
    painter.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

void paintFloppyDisk(QPainter& painter) {
    // With antialiasing off, the integer rectangles get hard edges. An outlined drawRect(1, 1, 13,
    // 13) covers 14 pixels each way, 1 to 14, because the pen adds one to the width and height.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(20, 20, 60));
    painter.setBrush(QColor(40, 70, 160));
    painter.drawRect(1, 1, 13, 13);
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRect(4, 1, 7, 5);  // the shutter
    // fillRect uses no pen, so this slot has no outline; it fills columns 8 and 9 and rows 2 to 4.
    painter.fillRect(8, 2, 2, 3, QColor(40, 70, 160));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 8, 9, 6);  // the label
}

// The swatch shows the colour a stroke takes on the run chart's clMoneyGreen,
// which is the pen value XOR that background.
template <TColor pen>
void paintSwatch(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(64, 64, 64));
    // XOR with the background gives the visible result: a pen value of 0 would show the background
    // itself, and a pen equal to the background would show black.
    painter.setBrush(tColor(pen ^ colors::clMoneyGreen));
    painter.drawRect(2, 2, 11, 11);
}

// The character is a template argument because Row::paintIcon is a plain function pointer and
// cannot carry data; each instantiation is a function of its own with the required signature.
template <char16_t character>
void paintCharacter(QPainter& painter) {
    QFont font = painter.font();
    // A size in pixels keeps the glyph inside the 16 x 16 icon whatever the screen's resolution in
    // dots per inch.
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(character)));
}

void paintRedCross(QPainter& painter) {
    painter.setPen(QPen(QColor(220, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

using enum LineToolBar::Command;
using drawing::LineCB, drawing::LineCg, drawing::LineCO, drawing::LineCR, drawing::LineCY;

// Rows must stand in the order of the Command values, since lookups use the value as the index.
// The three names in a row belong to bars 1, 2 and 3 in that order. A new command needs an enum
// value, a row at the same place and a larger rowCount.
constexpr std::array<LineToolBar::Row, LineToolBar::rowCount> kRows = {{
    {Line,
     {u"Line2", u"Line8", u"Line24"},
     u"直线：画一条穿过图形中心的直线",
     paintSlantedLine,
     &LineToolCommands::Line2Click},
    {Arrow,
     {u"Line3", u"Line9", u"Line25"},
     u"箭头：从按下处拖到箭头所指处",
     paintArrow,
     &LineToolCommands::Line3Click},
    {Rectangle,
     {u"Line4", u"Line10", u"Line26"},
     u"矩形：拖出一个矩形框",
     paintSquare,
     &LineToolCommands::Line4Click},
    {Ellipse,
     {u"Line5", u"Line11", u"Line27"},
     u"椭圆：拖出一个椭圆",
     paintCircle,
     &LineToolCommands::Line5Click},
    {Cross,
     {u"Line6", u"Line12", u"Line28"},
     u"十字线：画穿过图形中心的十字线",
     paintGrid,
     &LineToolCommands::Line6Click},
    {Star,
     {u"Line7", u"Line13", u"Line29"},
     u"米字线：画穿过图形中心的八方向射线",
     paintSquareWithDiagonals,
     &LineToolCommands::Line7Click},
    {Save,
     {u"LineSave_1", u"Line14", u"Line30"},
     u"保存：把图片保存为BMP文件",
     paintFloppyDisk,
     &LineToolCommands::LineSave_1Click},
    {PenRed,
     {u"LineCR", u"Line15", u"Line31"},
     u"红色画笔",
     paintSwatch<LineCR>,
     &LineToolCommands::LineCRClick},
    {PenOrange,
     {u"LineCO", u"Line16", u"Line32"},
     u"橙色画笔",
     paintSwatch<LineCO>,
     &LineToolCommands::LineCOClick},
    {PenYellow,
     {u"LineCY", u"Line17", u"Line33"},
     u"黄色画笔",
     paintSwatch<LineCY>,
     &LineToolCommands::LineCYClick},
    {PenGreen,
     {u"LineCg", u"Line18", u"Line34"},
     u"绿色画笔",
     paintSwatch<LineCg>,
     &LineToolCommands::LineCgClick},
    {PenBlue,
     {u"LineCB", u"Line19", u"Line35"},
     u"蓝色画笔",
     paintSwatch<LineCB>,
     &LineToolCommands::LineCBClick},
    {WidthLarge,
     {u"LineFontLager", u"Line20", u"Line36"},
     u"粗线：线宽4像素",
     paintCharacter<u'大'>,
     &LineToolCommands::LineFontLagerClick},
    {WidthMedium,
     {u"LineFontm", u"Line21", u"Line37"},
     u"中线：线宽2像素",
     paintCharacter<u'中'>,
     &LineToolCommands::LineFontmClick},
    {WidthSmall,
     {u"LineFontL", u"Line22", u"Line38"},
     u"细线：线宽1像素",
     paintCharacter<u'小'>,
     &LineToolCommands::LineFontLClick},
    {Undo,
     {u"Line1", u"Line23", u"Line39"},
     u"撤销：撤销上一笔（Ctrl+Z）",
     paintRedCross,
     &LineToolCommands::Line1Click},
}};

// Compares each row's command with its index. If the first two rows were swapped, Arrow (1) would
// stand at index 0, the result would be false and the assertion below would stop the build.
constexpr bool inCommandOrder(const std::array<LineToolBar::Row, LineToolBar::rowCount>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<std::size_t>(rows[i].command) != i) return false;
    return true;
}
static_assert(inCommandOrder(kRows), "a command's row stands at the command's place");

}  // namespace

// Copied from a constexpr table, so it is filled before any dynamic initialisation and other
// static objects can read it.
const std::array<LineToolBar::Row, LineToolBar::rowCount> LineToolBar::rows = kRows;

LineToolBar::LineToolBar(int barNumber, QWidget* parent) : QWidget(parent), m_barNumber(barNumber) {
    setObjectName(QStringLiteral("rztlbr%1").arg(barNumber));
    setFixedWidth(barWidth);
    // With 16 rows this is 2 + 16 * 25 = 402 pixels, enough for the last button, which ends at
    // 400.
    setMinimumHeight(firstTop + rowCount * rowStep);
    for (int place = 0; place < rowCount; ++place) {
        const Row& row = rows[std::size_t(place)];
        auto* button = new QToolButton(this);
        // barNumber must be 1, 2 or 3: it picks the name from an array of three, and operator[]
        // does not check the index.
        button->setObjectName(QString::fromUtf16(row.names[std::size_t(barNumber - 1)]));
        button->setToolTip(QString::fromUtf16(row.toolTip));
        button->setIcon(lineToolIcon(row.command));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        // Clicking a button leaves the keyboard focus where it was, so shortcuts that depend on
        // the focus keep working.
        button->setFocusPolicy(Qt::NoFocus);
        // Two pixels remain free on both sides of the 23-pixel button in the 27-pixel bar. Place
        // 15 starts at 2 + 15 * 25 = 377.
        button->setGeometry(2, firstTop + place * rowStep, buttonSize, buttonSize);
        m_buttons[std::size_t(place)] = button;
    }
    if (parent) {
        // The page grows with a maximised window; the bar keeps to its edge.
        parent->installEventFilter(this);
        // The filter only reacts to later resizes, so the first position has to be set here.
        alignToParentsRightEdge();
    }
}

void LineToolBar::alignToParentsRightEdge() {
    const QWidget* page = parentWidget();
    // A page 600 wide puts the bar at x = 573. On a page lower than the minimum height the bar
    // keeps that minimum and runs past the page's bottom edge.
    setGeometry(page->width() - barWidth, 0, barWidth, std::max(page->height(), minimumHeight()));
}

bool LineToolBar::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed: the call to the base class lets the page go on handling it.
    if (watched == parentWidget() && event->type() == QEvent::Resize) alignToParentsRightEdge();
    return QWidget::eventFilter(watched, event);
}

QPixmap lineToolIcon(LineToolBar::Command command) {
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // These are the defaults an icon painter starts from; several of them set their own pen, brush
    // or antialiasing, which affects nothing else because the painter lives for one icon.
    painter.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    LineToolBar::row(command).paintIcon(painter);
    return pixmap;
}
