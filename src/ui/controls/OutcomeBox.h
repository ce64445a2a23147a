#pragma once

#include "core/base/Outcome.h"
#include "ui/controls/ErrorBox.h"

// Shows an outcome the one way every page does: its message in the message
// box, or its values handed to `write`; a silent stop does nothing.
template <typename Values, typename Write>
void showOutcome(QWidget* parent, const Outcome<Values>& outcome, Write&& write) {
    if (!outcome.message.isEmpty())
        showMessage(parent, outcome.message);
    else if (outcome.values)
        write(*outcome.values);
}
