/*
 * Builds the cycle page as a plain widget with an object name and a clMoneyGreen background.
 */
#include "cycle/CyclePage.h"

#include "common/Colors.h"
#include "common/Widgets.h"

CyclePage::CyclePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbshtTabSheet4"));
    setBackground(this, colors::clMoneyGreen);
}

void CyclePage::UpdateCycleInputEnabling() {}

void CyclePage::disableInputsAfterLoadedRadios() {}
