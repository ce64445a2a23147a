#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/figures/DrawingSession.h"

class LineToolBar;
class QWidget;
class StrokeController;

// The handlers of the line-tool bars, one per row and shared by the three bars.
// The commands act on the picture of ActiveToolPage, which the window names
// with setActivePicture whenever a page is shown; a page's bar comes in with
// attach.
class LineToolCommands : public QObject {
    Q_OBJECT

public:
    // The save dialog: the chosen file name, or nothing when it was cancelled.
    using FileChooser = std::function<std::optional<QString>(QWidget* parent)>;

    explicit LineToolCommands(drawing::DrawingSession& session, QObject* parent = nullptr);

    // The picture of the page shown now ("矩阵", "江恩六角形", "轮中轮"); null
    // on the other pages, where the commands have no picture to act on.
    void setActivePicture(StrokeController* picture) { m_activePicture = picture; }
    StrokeController* activePicture() const { return m_activePicture; }

    // Connects every button of `bar` to its row's handler, and Ctrl+Z on the
    // bar's page (its parent) to undo.
    void attach(LineToolBar* bar);

    // Replaces the dialog dlgSave1 (a QFileDialog with the filter "*.bmp").
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

public slots:
    void Line2Click();  // tool 11, line through the centre
    void Line3Click();  // tool 12, arrow
    void Line4Click();  // tool 13, rectangle
    void Line5Click();  // tool 14, ellipse
    void Line6Click();  // tool 15, cross
    void Line7Click();  // tool 16, eight-ray star
    void LineSave_1Click();
    void LineCRClick();
    void LineCOClick();
    void LineCYClick();
    void LineCgClick();
    void LineCBClick();
    void LineFontLagerClick();
    void LineFontmClick();
    void LineFontLClick();
    void Line1Click();  // undo

private:
    void chooseTool(std::uint8_t mode);
    QWidget* errorParent() const;

    drawing::DrawingSession& m_session;
    StrokeController* m_activePicture = nullptr;
    FileChooser m_chooseFile;
};

// The default save dialog: QFileDialog dlgSave1, filter "*.bmp".
std::optional<QString> chooseBitmapFile(QWidget* parent);
