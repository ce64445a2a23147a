/*
 * Hooks into GoogleTest's start and end events: a test begins with the current directory and the
 * program folder pointing into a new temporary tree, and ends with the directory put back and the
 * override emptied.
 */
#include "support/FreshFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/files/ProgramFolder.h"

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
        // Step out of the tree before reset() deletes it, or the process would stand in a removed
        // folder.
        QDir::setCurrent(m_originalDir);
        setProgramFolderOverride(QString());
        m_root.reset();
    }

private:
    QString m_originalDir;
    std::unique_ptr<QTemporaryDir> m_root;
};

}  // namespace

void installFreshFolders() {
    // The listener list takes ownership, so nothing here deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
}
