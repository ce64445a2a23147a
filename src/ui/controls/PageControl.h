#pragma once

#include <QTabWidget>

#include "core/base/Colors.h"

// A page control: tabs of a fixed height in the given colours, optionally
// spread over the control's full width.
class PageControl : public QTabWidget {
    Q_OBJECT

public:
    struct Look {
        int tabHeight = 20;
        bool spreadTabs = false;
        TColor unselectedTab = colors::clFuchsia;
        TColor selectedTab = colors::clMoneyGreen;
        TColor selectedBar = colors::clMoneyGreen;  // a bar across the selected tab's top
    };

    explicit PageControl(const Look& look, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_spreadTabs;
};
