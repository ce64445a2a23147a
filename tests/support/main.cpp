// Test main: a QApplication for the page tests, and for every test a fresh
// temporary working directory and program folder, so no test sees another's files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/Application.h"
#include "common/ProgramFolder.h"

namespace {

class FreshFolders : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        m_originalDir = QDir::currentPath();
        m_root = std::make_unique<QTemporaryDir>();
        QDir root(m_root->path());
        root.mkpath(QStringLiteral("cwd"));
        root.mkpath(QStringLiteral("program"));
        QDir::setCurrent(root.filePath(QStringLiteral("cwd")));
        setProgramFolderOverride(root.filePath(QStringLiteral("program")));
    }

    void OnTestEnd(const testing::TestInfo&) override {
        QDir::setCurrent(m_originalDir);
        setProgramFolderOverride(QString());
        m_root.reset();
    }

private:
    QString m_originalDir;
    std::unique_ptr<QTemporaryDir> m_root;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (test discovery at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    QApplication app(argc, argv);
    configureApplication();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
    return RUN_ALL_TESTS();
}
