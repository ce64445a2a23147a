/*
 * Sets up the page widget with its object name and clMoneyGreen background.
 */
#include "square/SquarePage.h"

#include "common/Colors.h"
#include "common/Widgets.h"

SquarePage::SquarePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbsht江恩四方形"));
    setBackground(this, colors::clMoneyGreen);
}
