// Main of the page tests: a QApplication with the workbench's style and fonts.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/FreshFolders.h"
#include "ui/shell/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (test discovery at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    QApplication app(argc, argv);
    configureApplication();
    installFreshFolders();
    return RUN_ALL_TESTS();
}
