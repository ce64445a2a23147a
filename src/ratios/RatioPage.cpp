/*
 * Sets the page up as a widget with a fixed object name and a clMoneyGreen background.
 */
#include "ratios/RatioPage.h"

#include "common/Colors.h"
#include "common/Widgets.h"

RatioPage::RatioPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbshtTabSheet3"));
    setBackground(this, colors::clMoneyGreen);
}

void RatioPage::clearResultLabels() {}

void RatioPage::recomputeFromInputs() {}
