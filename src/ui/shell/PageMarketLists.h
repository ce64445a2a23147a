#pragma once

#include <QStringList>
#include <cstddef>
#include <vector>

#include "ui/controls/MarketBox.h"
#include "ui/shell/ToolPageTable.h"

class QWidget;

// The market lists of the pages' boxes (cbb4, cbb6, cbb7), in the order they
// are loaded and saved. While a box's page is not built its list is kept as
// read: the page takes it when it is built, and a page never opened writes it
// back as read.
class PageMarketLists {
public:
    PageMarketLists();

    // Each list into its box, or kept for its page. A list that cannot be read
    // ends the loading (it throws): it and the lists after it keep their entries.
    void load(const BuiltPages& built, QWidget* window);
    void save(const BuiltPages& built) const;
    // The lists kept for the page of `tab`, now built, go into its boxes.
    void handOver(std::size_t tab, const ToolPageInterface& page);
    // The names of the lists' files and their set files.
    QStringList fileNames() const;

private:
    struct List {
        std::size_t tab;
        std::size_t box;  // among the page's marketBoxes()
        const MarketStoreFiles* files;
        KeptMarketList kept;
    };
    static MarketBox* boxOf(const List& list, const BuiltPages& built);

    std::vector<List> m_lists;
};
