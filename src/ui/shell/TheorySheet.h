#pragma once

#include <QWidget>

class PageControl;

// The sheet "江恩理论" (TabSheet6), the outer page control's one page: the
// gradient line rzsprtr1 across its top and the tool page control rzpgcntrl1
// within a margin, both following the sheet's size.
class TheorySheet : public QWidget {
public:
    TheorySheet();

    QWidget* separator() const { return m_separator; }
    PageControl* toolPages() const { return m_toolPages; }
    // Lays the two out at the sheet's size now (it changes size before it is
    // shown, when no resize event arrives yet).
    void layOut();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_separator = nullptr;
    PageControl* m_toolPages = nullptr;
};

// A page in the page colour with nothing on it: a tool page's stand-in until
// the page is built.
QWidget* makeEmptyPage();
