#include "ui/shell/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>
#include <QWidget>
#include <cerrno>

#include "core/files/ProgramFolder.h"
#include "core/files/TextFile.h"
#include "ui/controls/Widgets.h"

namespace {

// Qt's standard texts come from its own Chinese catalogue, whatever the
// environment's language: every other text of the window is Chinese too.
void installQtTranslation() {
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QApplication::installTranslator(translator))
        delete translator;
}

// Why no lock file can be made in `folder`: tried by hand, for the system's reason.
QString lockFailureReason(const QString& folder) {
    const QByteArray probe =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".xuanshuce.lock.probe")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return systemErrorReason(errno);
    const bool written = ::write(fd, "0\n", 2) == 2;
    const int error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return written ? QStringLiteral("原因不明") : systemErrorReason(error);
}

}  // namespace

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("xuanshuce"));
    QApplication::setApplicationVersion(QStringLiteral(XUANSHUCE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("xuanshuce"));
    // Wayland desktops find the icon through the desktop entry's name.
    QApplication::setDesktopFileName(QStringLiteral("xuanshuce"));
    // The icon the package installs, built in: X11 task bars and window
    // switchers take it from the window, and so does a run from the build tree.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/xuanshuce.svg")));
    // One style everywhere, so colours set on controls look the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(vclFont(QStringLiteral("Tahoma"), kTahoma8));
    installQtTranslation();
}

void enterWritableWorkingFolder() {
    const QString start = QDir::currentPath();
    const QString folder =
        workingFolderFor(start, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (folder != start) QDir::setCurrent(folder);
}

void enterWorkingFolder(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("玄枢策：江恩理论市场分析工作台"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataFolder(
        QStringLiteral("data-folder"),
        QStringLiteral("在个人数据文件夹中工作（设置、市场列表、节点表和图片都放在那里）。"));
    parser.addOption(dataFolder);
    parser.process(arguments);
    if (parser.isSet(dataFolder))
        QDir::setCurrent(userDataFolder());
    else
        enterWritableWorkingFolder();
}

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    // Nothing else is safe in a signal handler; a full pipe has a close pending.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// Whether `pid` is a live process of this program (its executable's name).
bool isLiveWorkbench(qint64 pid) {
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)) return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return true;  // alive, and nothing tells otherwise
    const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
    return name == own || name == QStringLiteral("xuanshuce");
}

}  // namespace

void catchTerminationSignals() {
    if (g_signalPipe[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

void closeOnTerminationSignals(QWidget* window) {
    catchTerminationSignals();
    if (g_signalPipe[0] < 0) return;
    QObject* owner = window ? static_cast<QObject*>(window) : static_cast<QObject*>(qApp);
    auto* notifier = new QSocketNotifier(qintptr(g_signalPipe[0]), QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [window] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // A modal box runs an event loop of its own, which would keep the
        // window from closing: the boxes go first, then the window.
        for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (window) window->close();
    });
}

WorkingFolderLock::WorkingFolderLock(const QString& folder, const QString& name)
    : m_lock(QDir(folder).filePath(name)) {
    // A lock is stale only when the process that holds it is gone: a window
    // stays open for days, however old its lock file is.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0)) return;
    const QString path = QDir(folder).filePath(name);
    const QString shown = QDir::toNativeSeparators(path);
    QString reason;
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        const bool readable = m_lock.getLockInfo(&pid, &host, &application);
        if (readable && host != QSysInfo::machineHostName()) {
            // Only the machine that took it can tell whether it is stale.
            m_heldByAnother = true;
            return;
        }
        if (readable && isLiveWorkbench(pid)) {
            m_heldByAnother = true;
            return;
        }
        // A lock of a process that is gone (or of another program that now has
        // its number), an emptied or garbled file, or a folder in its place.
        const QFileInfo info(path);
        QString unusual;
        if (info.isDir())
            unusual = QStringLiteral("锁文件 %1 的位置上是一个文件夹").arg(shown);
        else if (!readable)
            unusual = QStringLiteral("锁文件 %1 的内容无法识别").arg(shown);
        const QByteArray native = QFile::encodeName(path);
        if ((info.isDir() ? ::rmdir(native.constData()) : ::unlink(native.constData())) != 0) {
            reason = systemErrorReason(errno);
            if (unusual.isEmpty()) unusual = QStringLiteral("锁文件 %1 是旧的").arg(shown);
            m_warning = unusual + QStringLiteral("，但无法删除。");
        } else if (m_lock.tryLock(0)) {
            if (!unusual.isEmpty()) m_warning = unusual + QStringLiteral("，已由本窗口接管。");
            return;
        } else if (m_lock.error() == QLockFile::LockFailedError) {
            // Another start took it in the meantime.
            m_heldByAnother = true;
            return;
        }
    }
    m_warning += QStringLiteral(
                     "无法在此文件夹中建立锁文件 %1（%2）：\n另一个窗口可能同时打开这个文件夹，"
                     "两个窗口关闭时会互相覆盖设置和市场列表。")
                     .arg(shown, reason.isEmpty() ? lockFailureReason(folder) : reason);
}

QString WorkingFolderLock::fileName() {
    return QStringLiteral(".xuanshuce.lock");
}

QString WorkingFolderLock::programFolderFileName() {
    return QStringLiteral(".xuanshuce-program.lock");
}

ProgramFolderClaim::ProgramFolderClaim(const QString& workingFolder)
    : m_lock(programFolder(), WorkingFolderLock::programFolderFileName()) {
    // A program folder where no lock can be made is used all the same: the
    // working folder's lock has said what that means.
    if (m_lock.heldByAnother())
        setProgramFolderOverride(ownProgramFolder(programFolder(), workingFolder));
}

QString alreadyOpenMessage(const QString& folder) {
    // A lock is known to be stale only on the machine that took it: a folder
    // shared with another machine, or a renamed one, needs the user's word.
    return QStringLiteral(
               "玄枢策已在此文件夹中打开：\n%1\n同一文件夹只能打开一个窗口，请使用已打开的窗口。\n"
               "若确实没有打开的窗口，删除该文件夹中的 %2 后再启动。")
        .arg(QDir::toNativeSeparators(folder), WorkingFolderLock::fileName());
}
