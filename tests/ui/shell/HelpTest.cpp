/*
 * Checks where the user guide is looked for and how the window reports the result. The first test
 * covers the path list alone. The others run a real window whose executable folder is a temporary
 * "bin", with file links diverted to a recorder, so that no desktop program starts. F1 or the tab
 * strips' menu then leads either to a recorded path or to a message box, and the tests check both.
 */
#include "ui/shell/Help.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "core/files/ProgramFolder.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/UiDriver.h"
#include "ui/shell/TForm5.h"

// Takes the files the window asks the desktop to open.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    QStringList paths;

public slots:
    // QDesktopServices calls this slot by name, so it must match the "open" given in SetUp. Paths
    // add up until a test clears them.
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

namespace {

TEST(Help, TheGuideIsLookedForBesideTheProgramThenUnderItsPrefix) {
    // The prefix is the parent of the program's folder: /usr/bin gives /usr/share/doc.
    EXPECT_EQ(userGuidePaths("/usr/bin"),
              QStringList({"/usr/bin/使用说明.md", "/usr/share/doc/xuanshuce/使用说明.md"}));
    EXPECT_EQ(
        userGuidePaths("/usr/local/bin"),
        QStringList({"/usr/local/bin/使用说明.md", "/usr/local/share/doc/xuanshuce/使用说明.md"}));
    EXPECT_EQ(userGuidePaths("/home/u/xuanshuce/build").value(0),
              "/home/u/xuanshuce/build/使用说明.md");
}

class HelpEntries : public testing::Test {
protected:
    void SetUp() override {
        QDir(m_prefix.path()).mkpath("bin");
        // With "bin" as the executable folder, the temporary folder itself becomes the prefix, and
        // both places can be filled or left empty.
        setExecutableFolderOverride(path("bin"));
        QDesktopServices::setUrlHandler("file", &m_opened, "open");
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    void TearDown() override {
        // The handler and the folder override are global and outlive the fixture; the handler
        // would otherwise still point to the destroyed m_opened.
        QDesktopServices::unsetUrlHandler("file");
        setExecutableFolderOverride(QString());
    }

    QString path(const QString& name) const { return QDir(m_prefix.path()).filePath(name); }

    // F1 anywhere on the window; the texts of the boxes it opened.
    QStringList pressF1() {
        auto* field = control<QWidget>(m_window, "se5");
        field->setFocus();
        return messageBoxesDuring([&] { QTest::keyClick(field, Qt::Key_F1); });
    }

    // Members are destroyed in reverse order, so the window goes first, while the recorder and the
    // folder still exist.
    QTemporaryDir m_prefix;
    OpenedFiles m_opened;
    TForm5 m_window;
};

TEST_F(HelpEntries, F1OpensTheGuideBesideTheProgramOrUnderItsPrefix) {
    QDir(m_prefix.path()).mkpath("share/doc/xuanshuce");
    writeFileBytes(path("share/doc/xuanshuce/使用说明.md"), "# 玄枢策 使用说明\n");
    EXPECT_EQ(pressF1(), QStringList());
    EXPECT_EQ(m_opened.paths, QStringList({path("share/doc/xuanshuce/使用说明.md")}));

    // The build tree's copy beside the program comes first.
    writeFileBytes(path("bin/使用说明.md"), "# 玄枢策 使用说明\n");
    // Without this the first guide's path would still be in the list. Both guides exist now, so
    // the result shows which place wins.
    m_opened.paths.clear();
    EXPECT_EQ(pressF1(), QStringList());
    EXPECT_EQ(m_opened.paths, QStringList({path("bin/使用说明.md")}));
}

TEST_F(HelpEntries, AGuideThatIsNowhereIsNamedInTheErrorBox) {
    // SetUp creates only the empty "bin" folder, so neither place has a guide. The box names both
    // in the order they are searched.
    EXPECT_EQ(pressF1(), QStringList({"找不到使用说明，它应在：\n" + path("bin/使用说明.md") +
                                      "\n" + path("share/doc/xuanshuce/使用说明.md")}));
    EXPECT_EQ(m_opened.paths, QStringList());
}

// Both tab strips ("江恩理论" and the tool pages) carry the entries.
TEST_F(HelpEntries, TheTabStripsMenuOpensTheGuideAndTheAboutBox) {
    writeFileBytes(path("bin/使用说明.md"), "# 玄枢策 使用说明\n");
    auto* help = control<QAction>(m_window, "helpAction");
    auto* about = control<QAction>(m_window, "aboutAction");
    ASSERT_TRUE(help && about);
    EXPECT_EQ(help->text(), "帮助");
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(about->text(), "关于玄枢策");

    for (const char* strip : {"RzPageControl1", "rzpgcntrl1"}) {
        QTabBar* tabs = control<QTabWidget>(m_window, strip)->tabBar();
        m_opened.paths.clear();
        // The same action is chosen from either strip. An empty list means that no error box
        // appeared.
        EXPECT_EQ(messageBoxesDuring([&] { chooseFromContextMenu(tabs, help); }), QStringList());
        EXPECT_EQ(m_opened.paths, QStringList({path("bin/使用说明.md")})) << strip;

        EXPECT_EQ(messageBoxDuring([&] { chooseFromContextMenu(tabs, about); }),
                  "玄枢策\n江恩理论市场分析工作台\n\n版本：1.1\n许可：专有软件，保留所有权利。")
            << strip;
    }
}

}  // namespace

#include "HelpTest.moc"
