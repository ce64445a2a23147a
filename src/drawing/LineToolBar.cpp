/*
 * Builds a column of tool buttons from one table and paints their icons in code. The row number
 * ties the parts together: it picks the names and tooltip, the place on the bar, the slot in
 * m_buttons and the icon from lineToolIcon. The bar sets its own geometry without a layout, and
 * watches its parent's resize events to stay on the right edge.
 */
#include "drawing/LineToolBar.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>

#include "common/Colors.h"
#include "drawing/LineTools.h"

// The order here is the order on the bar and must agree with the cases in lineToolIcon. Each row
// has three object names, one for each bar number: row 0 is Line8 on bar 2.
const std::array<LineToolBar::Row, LineToolBar::rowCount> LineToolBar::rows = {{
    {{u"Line2", u"Line8", u"Line24"}, u"直线：画一条穿过图形中心的直线"},
    {{u"Line3", u"Line9", u"Line25"}, u"箭头：从按下处拖到箭头所指处"},
    {{u"Line4", u"Line10", u"Line26"}, u"矩形：拖出一个矩形框"},
    {{u"Line5", u"Line11", u"Line27"}, u"椭圆：拖出一个椭圆"},
    {{u"Line6", u"Line12", u"Line28"}, u"十字线：画穿过图形中心的十字线"},
    {{u"Line7", u"Line13", u"Line29"}, u"米字线：画穿过图形中心的八方向射线"},
    {{u"LineSave_1", u"Line14", u"Line30"}, u"保存：把图片保存为BMP文件"},
    {{u"LineCR", u"Line15", u"Line31"}, u"红色画笔"},
    {{u"LineCO", u"Line16", u"Line32"}, u"橙色画笔"},
    {{u"LineCY", u"Line17", u"Line33"}, u"黄色画笔"},
    {{u"LineCg", u"Line18", u"Line34"}, u"绿色画笔"},
    {{u"LineCB", u"Line19", u"Line35"}, u"蓝色画笔"},
    {{u"LineFontLager", u"Line20", u"Line36"}, u"粗线：线宽4像素"},
    {{u"LineFontm", u"Line21", u"Line37"}, u"中线：线宽2像素"},
    {{u"LineFontL", u"Line22", u"Line38"}, u"细线：线宽1像素"},
    {{u"Line1", u"Line23", u"Line39"}, u"撤销：撤销上一笔（Ctrl+Z）"},
}};

// barNumber counts from 1 and must be 1 to 3, because barNumber - 1 indexes the names of a row.
LineToolBar::LineToolBar(int barNumber, QWidget* parent) : QWidget(parent), m_barNumber(barNumber) {
    setObjectName(QStringLiteral("rztlbr%1").arg(barNumber));
    setFixedWidth(barWidth);
    setMinimumHeight(firstTop + rowCount * rowStep);
    for (int row = 0; row < rowCount; ++row) {
        // The bar owns the button as its parent; m_buttons only refers to it.
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf16(rows[row].names[barNumber - 1]));
        button->setToolTip(QString::fromUtf16(rows[row].toolTip));
        button->setIcon(lineToolIcon(row));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        // A click leaves the keyboard focus where it was, for instance in a field being edited.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(2, firstTop + row * rowStep, buttonSize, buttonSize);
        m_buttons[row] = button;
    }
    if (parent) {
        // The page grows with a maximised window; the bar keeps to its edge.
        parent->installEventFilter(this);
        // The filter answers later resizes only, so the present size is applied here.
        alignToParentsRightEdge();
    }
}

// Needs a parent; both callers make sure of one. The bar is as tall as the page but never lower
// than its buttons need, so on a low page it runs past the bottom edge.
void LineToolBar::alignToParentsRightEdge() {
    const QWidget* page = parentWidget();
    setGeometry(page->width() - barWidth, 0, barWidth, std::max(page->height(), minimumHeight()));
}

bool LineToolBar::eventFilter(QObject* watched, QEvent* event) {
    // Qt has already stored the page's new size when this event arrives, so width() and height()
    // are current. The event is passed on, and the page still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize) alignToParentsRightEdge();
    return QWidget::eventFilter(watched, event);
}

namespace {

void drawSwatch(QPainter& painter, const QColor& colour) {
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(colour);
    // A 1-pixel outline reaches one pixel beyond the given size, so this covers pixels 2 to 13 and
    // leaves 2 free on each side of the 16.
    painter.drawRect(2, 2, 11, 11);
}

void drawCharacter(QPainter& painter, const QString& character) {
    QFont font = painter.font();
    // A size in pixels, not points, keeps the character within the 16-pixel icon at any screen
    // resolution.
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, character);
}

}  // namespace

QPixmap lineToolIcon(int row) {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared first. A row without a case returns it
    // still transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0, 0, 128);
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (row) {
        case 0:  // a slanted line
            painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
            break;
        case 1: {  // an arrow
            painter.drawLine(QPointF(2.5, 13.5), QPointF(13, 3));
            QPainterPath head;
            head.moveTo(13.5, 2.5);
            head.lineTo(7.5, 4);
            head.lineTo(12, 8.5);
            head.closeSubpath();
            // The head is filled, unlike the outline shapes, and painted after the shaft so that
            // it covers the shaft's end.
            painter.setBrush(ink);
            painter.drawPath(head);
            break;
        }
        case 2:  // a square
            painter.drawRect(QRectF(2.5, 2.5, 11, 11));
            break;
        case 3:  // a circle
            painter.drawEllipse(QRectF(2, 2, 12, 12));
            break;
        case 4:  // a grid of crossing lines
            painter.setPen(QPen(ink, 1));
            // A 1-pixel line centred on 4.5 fills exactly the pixel from 4 to 5, so the grid stays
            // sharp under antialiasing.
            for (const double at : {4.5, 8.5, 12.5}) {
                painter.drawLine(QPointF(1, at), QPointF(15, at));
                painter.drawLine(QPointF(at, 1), QPointF(at, 15));
            }
            break;
        case 5:  // a square with its diagonals
            painter.setPen(QPen(ink, 1));
            painter.drawRect(QRectF(1.5, 1.5, 13, 13));
            painter.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
            painter.drawLine(QPointF(14.5, 1.5), QPointF(1.5, 14.5));
            // The middle lines run at 8, halfway between the edges: (1.5 + 14.5) / 2.
            painter.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
            painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            break;
        case 6: {  // a floppy disk
            // The disk is made of whole-pixel rectangles, which antialiasing would blur at their
            // edges.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QColor(20, 20, 60));
            painter.setBrush(QColor(40, 70, 160));
            painter.drawRect(1, 1, 13, 13);
            painter.setBrush(QColor(235, 235, 235));
            painter.drawRect(4, 1, 7, 5);  // the shutter
            painter.fillRect(8, 2, 2, 3, QColor(40, 70, 160));
            painter.setBrush(Qt::white);
            painter.drawRect(3, 8, 9, 6);  // the label
            break;
        }
        // These rows map to penColours[0] to penColours[4]: row 9 gives 9 - 7 = 2. Over pixels of
        // another colour the same pen shows differently from its swatch.
        case 7:
        case 8:
        case 9:
        case 10:
        case 11: {
            // The swatch shows the colour a stroke takes on the run chart's
            // clMoneyGreen, which is the pen value XOR that background.
            const TColor shown = drawing::penColours[row - 7] ^ colors::clMoneyGreen;
            painter.setRenderHint(QPainter::Antialiasing, false);
            drawSwatch(painter, tColor(shown));
            break;
        }
        // The three pen widths are told apart by the characters for large, medium and small.
        case 12:
            drawCharacter(painter, QStringLiteral("大"));
            break;
        case 13:
            drawCharacter(painter, QStringLiteral("中"));
            break;
        case 14:
            drawCharacter(painter, QStringLiteral("小"));
            break;
        case 15:  // a red cross
            painter.setPen(QPen(QColor(220, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
            break;
        default:
            break;
    }
    return pixmap;
}
