/*
 * Runs start-up, page building and closing inside messageBoxesDuring, so boxes they raise are
 * answered and come back as texts.
 */
#include "support/StartedWindow.h"

QStringList StartedWindow::build(ToolPage page) const {
    return messageBoxesDuring([&] { window->ensurePageBuilt(page); });
}

QStringList StartedWindow::close() const {
    window->show();
    return messageBoxesDuring([this] { window->close(); });
}

StartedWindow startWindow() {
    StartedWindow started;
    started.messages =
        messageBoxesDuring([&started] { started.window = std::make_unique<TForm5>(); });
    return started;
}
