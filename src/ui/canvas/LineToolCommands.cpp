#include "ui/canvas/LineToolCommands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QShortcut>
#include <QToolButton>

#include "core/files/BitmapFile.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/LineToolBar.h"
#include "ui/canvas/StrokeController.h"
#include "ui/controls/ErrorBox.h"

using namespace drawing;

namespace {

// The name a save writes, or nothing when the user keeps the file there. The
// dialog asked about the name as typed; the ".bmp" rule may name another file.
std::optional<QString> confirmedSaveName(const QString& chosen, QWidget* parent) {
    const QString name = bmpSaveName(chosen);
    if (name == chosen || !QFileInfo::exists(name)) return name;
    const QString question =
        QStringLiteral("文件“%1”已存在，要替换吗？").arg(QDir::toNativeSeparators(name));
    if (!askYesNo(parent, question)) return std::nullopt;
    return name;
}

}  // namespace

std::optional<QString> chooseBitmapFile(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgSave1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.bmp"));
    // The program's own dialog, so it looks and behaves the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

LineToolCommands::LineToolCommands(DrawingSession& session, QObject* parent)
    : QObject(parent), m_session(session), m_chooseFile(chooseBitmapFile) {}

void LineToolCommands::attach(LineToolBar* bar) {
    for (const LineToolBar::Row& row : LineToolBar::rows)
        connect(bar->button(row.command), &QToolButton::clicked, this, row.handler);
    if (QWidget* page = bar->parentWidget()) {
        // Whatever has the focus (a tab, a field, nothing): the shortcut
        // counts while its page is shown, and only one page is shown at a
        // time. A field's own Ctrl+Z still comes first.
        auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), page);
        undo->setContext(Qt::WindowShortcut);
        connect(undo, &QShortcut::activated, this, &LineToolCommands::Line1Click);
    }
}

QWidget* LineToolCommands::errorParent() const {
    StrokeController* picture = activePicture();
    return picture ? picture->picture()->window() : nullptr;
}

void LineToolCommands::chooseTool(std::uint8_t mode) {
    m_session.toolMode = mode;
    if (mode == tool::Rectangle) m_session.lastOutline.reset();
    if (StrokeController* picture = activePicture())
        runGuarded(errorParent(), [&] { picture->captureChartToPicture(); });
}

void LineToolCommands::Line2Click() {
    chooseTool(tool::Line);
}
void LineToolCommands::Line3Click() {
    chooseTool(tool::Arrow);
}
void LineToolCommands::Line4Click() {
    chooseTool(tool::Rectangle);
}
void LineToolCommands::Line5Click() {
    chooseTool(tool::Ellipse);
}
void LineToolCommands::Line6Click() {
    chooseTool(tool::Cross);
}
void LineToolCommands::Line7Click() {
    chooseTool(tool::Star);
}

void LineToolCommands::LineCRClick() {
    m_session.penColour = LineCR;
}
void LineToolCommands::LineCOClick() {
    m_session.penColour = LineCO;
}
void LineToolCommands::LineCYClick() {
    m_session.penColour = LineCY;
}
void LineToolCommands::LineCgClick() {
    m_session.penColour = LineCg;
}
void LineToolCommands::LineCBClick() {
    m_session.penColour = LineCB;
}
void LineToolCommands::LineFontLagerClick() {
    m_session.penWidth = LineFontLager;
}
void LineToolCommands::LineFontmClick() {
    m_session.penWidth = LineFontm;
}
void LineToolCommands::LineFontLClick() {
    m_session.penWidth = LineFontL;
}

void LineToolCommands::Line1Click() {
    if (StrokeController* picture = activePicture())
        runGuarded(errorParent(), [&] { picture->restoreSnapshot(); });
}

void LineToolCommands::LineSave_1Click() {
    StrokeController* picture = activePicture();
    QWidget* parent = errorParent();
    runGuarded(parent, [&] {
        std::optional<QString> name = m_chooseFile(parent);
        if (name) name = confirmedSaveName(*name, parent);
        // An uncaptured figure is frozen into its picture even when the
        // dialog was cancelled.
        if (picture && !m_session.figureFrozen()) picture->captureChartToPicture();
        if (name && picture) saveBitmapFile(picture->picture()->image(), *name);
    });
}
