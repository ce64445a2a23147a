#include "ui/controls/PageControl.h"

#include <QTabBar>

namespace {

class TabBar : public QTabBar {
public:
    TabBar(int height, bool spread) : m_height(height), m_spread(spread) {
        setExpanding(spread);
        setDrawBase(false);
    }

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(m_height);
        if (m_spread && count() > 0 && parentWidget())
            size.setWidth(parentWidget()->width() / count());
        return size;
    }

private:
    int m_height;
    bool m_spread;
};

QString cssColour(TColor c) {
    return tColor(c).name();
}

}  // namespace

PageControl::PageControl(const Look& look, QWidget* parent)
    : QTabWidget(parent), m_spreadTabs(look.spreadTabs) {
    auto* bar = new TabBar(look.tabHeight, look.spreadTabs);
    setTabBar(bar);
    bar->setStyleSheet(QStringLiteral("QTabBar::tab { background: %1; color: black;"
                                      " border: 1px solid #808080; padding: 0 6px; }"
                                      "QTabBar::tab:selected { background: %2;"
                                      " border-top: 3px solid %3; }")
                           .arg(cssColour(look.unselectedTab), cssColour(look.selectedTab),
                                cssColour(look.selectedBar)));
}

void PageControl::resizeEvent(QResizeEvent* event) {
    // Spread tabs take their widths from the control's, but the bar keeps the
    // sizes it laid out last and the tab widget places it by their old sum:
    // marking the layout stale makes it ask the tabs again at the new width.
    if (m_spreadTabs) tabBar()->setIconSize(tabBar()->iconSize());
    QTabWidget::resizeEvent(event);
}
