#include <gtest/gtest.h>

#include <QWidget>

#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureLabelHost.h"

using namespace Qt::StringLiterals;

namespace {

FigureLabels numbers(int count) {
    FigureLabels labels;
    for (int number = 1; number <= count; ++number) {
        FigureLabel label;
        label.number = number;
        label.text = QString::number(number);
        labels.push_back(label);
    }
    return labels;
}

// The hexagon's surface and the wheel's, and the one list of labels they share.
class FigureLabelHostTest : public testing::Test {
protected:
    QWidget m_window;
    FigureCanvas* m_hexagon = new FigureCanvas(&m_window);
    FigureCanvas* m_wheel = new FigureCanvas(&m_window);
    FigureLabelHost m_host;
};

TEST_F(FigureLabelHostTest, OnlyOneFigureHasLabels) {
    m_host.showLabels(*m_hexagon, numbers(6));
    EXPECT_TRUE(m_host.isOn(*m_hexagon));
    EXPECT_EQ(m_host.labels().size(), 6u);

    // A wheel drawn while the hexagon shows its labels takes them away.
    m_host.showLabels(*m_wheel, numbers(24));
    EXPECT_TRUE(m_hexagon->labels().empty());
    EXPECT_FALSE(m_host.isOn(*m_hexagon));
    EXPECT_TRUE(m_host.isOn(*m_wheel));
    EXPECT_EQ(m_host.labels().size(), 24u);

    // A new figure on the same surface replaces its labels.
    m_host.showLabels(*m_wheel, numbers(48));
    EXPECT_EQ(m_wheel->labels().size(), 48u);
    EXPECT_EQ(m_host.labels().size(), 48u);
}

TEST_F(FigureLabelHostTest, ClearedLabelsStayGoneAndTakeNoTooltips) {
    m_host.ClearFigureLabels();  // no figure: nothing
    EXPECT_TRUE(m_host.labels().empty());

    m_host.showLabels(*m_hexagon, numbers(6));
    m_host.changeLabels([](FigureLabels& labels) { labels[0].tooltip = u"2017-3-21"_s; });
    EXPECT_EQ(m_hexagon->labels()[0].tooltip, u"2017-3-21"_s);

    // The page was left before its worker ran: the worker finds nothing to tip.
    m_host.ClearFigureLabels();
    EXPECT_TRUE(m_hexagon->labels().empty());
    EXPECT_FALSE(m_host.isOn(*m_hexagon));
    bool changed = false;
    m_host.changeLabels([&](FigureLabels&) { changed = true; });
    EXPECT_FALSE(changed);
    EXPECT_TRUE(m_hexagon->labels().empty());
}

}  // namespace
