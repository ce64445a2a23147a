#include "drawing/LineToolCommands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QShortcut>
#include <QToolButton>

#include "app/WorkbenchState.h"
#include "common/ErrorBox.h"
#include "drawing/BitmapFile.h"
#include "drawing/FigureCanvas.h"
#include "drawing/LineToolBar.h"
#include "drawing/StrokeController.h"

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

LineToolCommands::LineToolCommands(WorkbenchState& shared, DrawingState& drawing, QObject* parent)
    : QObject(parent), m_shared(shared), m_drawing(drawing), m_chooseFile(chooseBitmapFile) {}

void LineToolCommands::setPicture(std::uint8_t activeToolPage, StrokeController* picture) {
    m_pictures[activeToolPage] = picture;
}

StrokeController* LineToolCommands::activePicture() const {
    const auto found = m_pictures.find(m_shared.activeToolPage);
    return found == m_pictures.end() ? nullptr : found->second;
}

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
    m_drawing.toolMode = mode;
    if (mode == tool::Rectangle) m_drawing.lastOutline.reset();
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
    m_drawing.penColour = LineCR;
}
void LineToolCommands::LineCOClick() {
    m_drawing.penColour = LineCO;
}
void LineToolCommands::LineCYClick() {
    m_drawing.penColour = LineCY;
}
void LineToolCommands::LineCgClick() {
    m_drawing.penColour = LineCg;
}
void LineToolCommands::LineCBClick() {
    m_drawing.penColour = LineCB;
}
void LineToolCommands::LineFontLagerClick() {
    m_drawing.penWidth = LineFontLager;
}
void LineToolCommands::LineFontmClick() {
    m_drawing.penWidth = LineFontm;
}
void LineToolCommands::LineFontLClick() {
    m_drawing.penWidth = LineFontL;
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
        if (picture && !m_shared.figureFrozen) picture->captureChartToPicture();
        if (name && picture) saveBitmapFile(picture->picture()->image(), *name);
    });
}
