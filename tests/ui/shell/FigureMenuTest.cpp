// The popup menu of the hexagon's and the wheel's figures carries the figure's
// zoom, since a right click there opens it instead of the page's menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"

using namespace Qt::StringLiterals;

namespace {

class FigureMenuTest : public PageTest {};

// Both pages share the one menu pm4, so the rows run on the same window in turn. The second pass
// is the one that would reveal zoom entries left over from the first page.
TEST_F(FigureMenuTest, TheFiguresPopupMenuZoomsThePageItPopsUpOn) {
    const struct {
        const char* page;
        const char* surface;
        const char* draw;
    } rows[] = {{"江恩六角形", "pb1", "btn19"}, {"轮中轮", "pb2", "btn26"}};
    auto* menu = window.findChild<QMenu*>(u"pm4"_s);
    ASSERT_NE(menu, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        showPage(QString::fromUtf8(row.page));
        click(named<QPushButton>(QString::fromLatin1(row.draw)));
        auto* surface = named<FigureCanvas>(QString::fromLatin1(row.surface));
        // Searched under the page, not the window, because each page has its own action of this
        // name and a wider search could return the other page's.
        auto* zoomIn = page->findChild<QAction*>(u"zoomInAction"_s);
        ASSERT_NE(zoomIn, nullptr);
        const double before = surface->view().scale;
        chooseFromContextMenu(surface, zoomIn);
        EXPECT_GT(surface->view().scale, before) << "the entry zooms this page's figure";
        QStringList shown;
        for (const QAction* item : menu->actions())
            if (!item->isSeparator()) shown << item->objectName();
        // The exact list is compared after the menu has popped up, so a doubled, missing or
        // reordered entry fails on either page.
        EXPECT_EQ(shown, (QStringList{u"N8"_s, u"N4"_s, u"N2"_s, u"N5"_s, u"zoomInAction"_s,
                                      u"zoomOutAction"_s, u"fitAction"_s}))
            << "its own entries first, each page's zoom once";
    }
}

}  // namespace
