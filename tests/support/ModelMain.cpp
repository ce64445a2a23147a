// Main of the model tests: a QGuiApplication, enough for fonts and images.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "support/FreshFolders.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    QGuiApplication app(argc, argv);
    installFreshFolders();
    return RUN_ALL_TESTS();
}
