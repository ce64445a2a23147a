/*
 * Gives the page its object name and its money-green background.
 */
#include "grid9/Grid9Page.h"

#include "common/Colors.h"
#include "common/Widgets.h"

Grid9Page::Grid9Page(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbshtTabSheet5"));
    setBackground(this, colors::clMoneyGreen);
}
