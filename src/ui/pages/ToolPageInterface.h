#pragma once

// The one shape of a tool page as the window sees it. The window keeps a table
// of its pages (ui/shell/ToolPageTable.cpp) and loops over it for building, start-up,
// the settings, the figure pane, the timer and the links to 行情图; it names no
// page anywhere else. A page answers in two parts:
//  - what the window needs before the page is built, as static members: this
//    class gives each a default (nothing), a page declares those it has, which
//    hide the defaults, and ToolPageDeclarations::of<Page>() collects them;
//  - what a built page does, as virtual members doing nothing by default.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/base/DateTime.h"
#include "core/prices/ChartOverlay.h"
#include "core/prices/PriceBars.h"
#include "ui/controls/FieldBinding.h"

class FigurePane;
class MarketBox;
class QWidget;
struct MarketStoreFiles;

// One key of the settings file 设置.ini tied to a control of the page.
struct SettingsKey {
    QStringView key;
    QStringView control;  // objectName of the control on the page
    ValueForm form;
    std::optional<QStringView> defaultValue;  // none: a missing key leaves the control
    // Position in the section's order of writing, from 1; 0: the row is only
    // read (the cycle pickers each read both the start date and the start
    // time, but the date is written from one and the time from the other).
    // Ordered as the market sets order their fields (OrderedField).
    int saveStep;
};

// When the close writes a section.
enum class SectionWriting {
    Always,
    // Only once the file has the section or one of its values is no default:
    // while the page's inputs are their defaults, the file stays as the earlier
    // program wrote it. A key missing from the file then writes its default
    // without its page being built.
    OnceSet,
};

// A page's section of 设置.ini, its keys in the order of loading.
struct SettingsSection {
    QStringView name;
    SectionWriting writing;
    std::vector<SettingsKey> keys;
};

// The text start-up loads into a control of a page not built yet: its stored
// value or its default; empty when it has neither.
using LoadedValue = std::function<QString(QStringView control)>;

// Lines a page offers 行情图: their name in its list and their colour.
struct OverlayOffer {
    QString name;
    QColor colour;
};

// A pivot chosen on 行情图: a bar's low or high as the fields show a price
// (empty for a start), and the bar's moment.
struct Pivot {
    prices::PivotKind kind;
    QString price;
    DateTime moment;
};

// What a page that draws the other tools' results gets from the window: one
// source per offer of every page, and the target of its pivots, which names
// the fields it filled.
struct ToolLinks {
    std::vector<prices::OverlaySource> overlays;
    std::function<QStringList(prices::PivotKind, const prices::PriceBar&)> pivots;
};

class ToolPageInterface {
public:
    virtual ~ToolPageInterface() = default;

    // Its section of 设置.ini; null: none. Until the page is built its keys
    // are kept as read.
    static const SettingsSection* settingsRows() { return nullptr; }
    // What it offers 行情图, each asked for by its place here (offeredLines).
    static std::vector<OverlayOffer> overlayOffers() { return {}; }
    // Whether a pivot of this kind from 行情图 goes into its fields (fillPivot).
    static bool takesPivot(prices::PivotKind) { return false; }
    // The files of its market boxes, in the order of marketBoxes().
    static std::vector<const MarketStoreFiles*> marketLists() { return {}; }
    // Whether "划线" and "结束划线" of pm4 switch its line mode (setLineMode).
    static bool hasLineMode() { return false; }
    // Whether its start-up work would show a message with these loaded values;
    // the page is then built at start-up, so the message comes in its place.
    static bool startUpSpeaks(const LoadedValue&) { return false; }

    virtual QWidget* widget() = 0;
    virtual FigurePane* figurePane() const { return nullptr; }
    virtual std::vector<MarketBox*> marketBoxes() const { return {}; }

    // Start-up, in this order, at FormCreate or when the page is built later:
    // before its settings load, after they loaded, once its market lists and
    // then its links are in (a step under its own guard).
    virtual void beforeSettingsLoaded() {}
    virtual void settingsLoaded() {}
    virtual void linkTools(const ToolLinks&) {}
    virtual void startUpFinished() {}

    // Its Show handler ran.
    virtual void pageShown() {}
    // Every tick of the window's timer tmr1.
    virtual void timerTick() {}
    // The lines of one of its overlayOffers(), as the page shows them now.
    virtual std::vector<prices::OverlayLine> offeredLines(std::size_t) const { return {}; }
    // Puts a pivot it takes into its fields, computing nothing; names the fields.
    virtual QStringList fillPivot(const Pivot&) { return {}; }
    virtual void setLineMode(bool) {}
};

// A page class's static members, for its row of the window's page table.
struct ToolPageDeclarations {
    const SettingsSection* (*settingsRows)();
    std::vector<OverlayOffer> (*overlayOffers)();
    bool (*takesPivot)(prices::PivotKind);
    std::vector<const MarketStoreFiles*> (*marketLists)();
    bool (*hasLineMode)();
    bool (*startUpSpeaks)(const LoadedValue&);

    template <typename Page>
    static constexpr ToolPageDeclarations of() {
        static_assert(std::is_base_of_v<ToolPageInterface, Page>);
        return {&Page::settingsRows, &Page::overlayOffers, &Page::takesPivot,
                &Page::marketLists,  &Page::hasLineMode,   &Page::startUpSpeaks};
    }
};
