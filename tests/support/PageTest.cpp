/*
 * Shows the window, clicks the captioned tab, then checks that the tab now in front bears that
 * caption.
 */
#include "support/PageTest.h"

#include <QTabWidget>

void PageTest::showPage(const QString& caption) {
    window.show();
    showToolPage(window, caption);
    auto* pages = control<QTabWidget>(window, QStringLiteral("rzpgcntrl1"));
    page = pages ? pages->currentWidget() : nullptr;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(pages->tabText(pages->currentIndex()), caption);
}
