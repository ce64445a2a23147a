/*
 * Carries each market list between its files and its page's box, whether or not the page exists
 * yet. A list is in one of two places: the box once the page is built, the kept copy before that.
 * Loading and saving both ask boxOf() which one applies.
 */
#include "ui/shell/PageMarketLists.h"

PageMarketLists::PageMarketLists() {
    for (std::size_t tab = 0; tab < kToolPageCount; ++tab) {
        const std::vector<const MarketStoreFiles*> files =
            toolPageTable()[tab].declared.marketLists();
        // The position among the declared lists is also the index into the page's marketBoxes(),
        // so both must keep the same order.
        for (std::size_t box = 0; box < files.size(); ++box)
            m_lists.push_back({tab, box, files[box], {}});
    }
}

MarketBox* PageMarketLists::boxOf(const List& list, const BuiltPages& built) {
    const ToolPageInterface* page = built[list.tab];
    return page ? page->marketBoxes()[list.box] : nullptr;
}

void PageMarketLists::load(const BuiltPages& built, QWidget* window) {
    for (List& list : m_lists) {
        if (MarketBox* box = boxOf(list, built))
            box->loadList();
        else
            list.kept = KeptMarketList::read(*list.files, window);
    }
}

void PageMarketLists::save(const BuiltPages& built) const {
    for (const List& list : m_lists) {
        if (const MarketBox* box = boxOf(list, built))
            box->saveList();
        else
            list.kept.save(*list.files);
    }
}

// Must run before the next save: once the page is built, save() writes from the box and no longer
// looks at the kept copy.
void PageMarketLists::handOver(std::size_t tab, const ToolPageInterface& page) {
    for (List& list : m_lists)
        if (list.tab == tab) page.marketBoxes()[list.box]->takeList(list.kept);
}

QStringList PageMarketLists::fileNames() const {
    QStringList names;
    for (const List& list : m_lists) names << list.files->listFile << list.files->setFile;
    return names;
}
