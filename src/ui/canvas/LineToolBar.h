#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

class LineToolCommands;
class QPainter;
class QToolButton;

// The vertical bar of the 16 line-tool commands along the right edge of the
// pages "轮中轮" (rztlbr1), "江恩六角形" (rztlbr2) and "矩阵" (rztlbr3). The
// bars only show the buttons; LineToolCommands runs one handler per row for all
// three of them.
class LineToolBar : public QWidget {
    Q_OBJECT

public:
    // The commands of the bars, in their order from the top.
    enum class Command {
        Line,
        Arrow,
        Rectangle,
        Ellipse,
        Cross,
        Star,
        Save,
        PenRed,
        PenOrange,
        PenYellow,
        PenGreen,
        PenBlue,
        WidthLarge,
        WidthMedium,
        WidthSmall,
        Undo,
    };
    static constexpr int rowCount = 16;
    static constexpr int firstTop = 2;
    static constexpr int rowStep = 25;
    static constexpr int buttonSize = 23;
    static constexpr int barWidth = buttonSize + 4;

    // One row of the bars: what the bars show of a command and the handler its
    // buttons run. Both the bars and LineToolCommands read the one table `rows`.
    struct Row {
        Command command;
        std::array<const char16_t*, 3> names;  // on rztlbr1, rztlbr2, rztlbr3
        const char16_t* toolTip;
        // Draws the 16 x 16 icon; the painter comes with the ink pen and no brush.
        void (*paintIcon)(QPainter& painter);
        void (LineToolCommands::*handler)();
    };
    // Indexed by Command.
    static const std::array<Row, rowCount> rows;
    static const Row& row(Command command) { return rows[static_cast<std::size_t>(command)]; }

    // `barNumber` 1, 2 or 3 names the bar rztlbrN and its buttons. The bar
    // stands on the right edge of `parent`, its page, at the page's full height.
    explicit LineToolBar(int barNumber, QWidget* parent = nullptr);

    int barNumber() const { return m_barNumber; }
    QToolButton* button(Command command) const {
        return m_buttons.at(static_cast<std::size_t>(command));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void alignToParentsRightEdge();

    int m_barNumber;
    std::array<QToolButton*, rowCount> m_buttons{};
};

// The 16 x 16 icon of a command, drawn here rather than loaded from files.
QPixmap lineToolIcon(LineToolBar::Command command);
