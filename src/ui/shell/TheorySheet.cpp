#include "ui/shell/TheorySheet.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/controls/PageControl.h"
#include "ui/controls/Widgets.h"

namespace {

constexpr int kMargin = 3;

// The thin line with a gradient across the top of "江恩理论".
class Separator : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, tColor(colors::clFuchsia));
        gradient.setColorAt(1, tColor(colors::clMoneyGreen));
        painter.fillRect(rect(), gradient);
    }
};

}  // namespace

TheorySheet::TheorySheet() {
    setObjectName(QStringLiteral("TabSheet6"));
    setBackground(this, colors::clMoneyGreen);
    m_separator = new Separator(this);
    m_separator->setObjectName(QStringLiteral("rzsprtr1"));
    m_toolPages = new PageControl({.tabHeight = 19,
                                   .spreadTabs = true,
                                   .unselectedTab = colors::clInactiveCaption,
                                   .selectedTab = colors::clMoneyGreen,
                                   .selectedBar = colors::clLime},
                                  this);
    m_toolPages->setObjectName(QStringLiteral("rzpgcntrl1"));
}

void TheorySheet::layOut() {
    const QRect sheet = rect();
    // The outer control passes the sheet through an empty size while it lays it
    // out; tabs fitted to that would stay zero wide.
    if (sheet.width() <= 2 * kMargin || sheet.height() <= 2 * kMargin) return;
    m_separator->setGeometry(0, 0, sheet.width(), 2);
    m_toolPages->setGeometry(sheet.adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

void TheorySheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

QWidget* makeEmptyPage() {
    auto* page = new QWidget;
    setBackground(page, colors::clMoneyGreen);
    return page;
}
