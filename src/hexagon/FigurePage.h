#pragma once

// What the hexagon page and the wheel page share: FigureLabels, the labels of
// the current hexagon or wheel figure, and the table files of their workers.
//
// The labels are painted by the surface the figure was drawn on (pb1 or pb2)
// and the window's state names that surface, so there is one list for both
// pages and only one such figure at a time: drawing on one page removes the
// other page's labels.

#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "drawing/FigureLabel.h"
#include "hexagon/FigureShape.h"
#include "hexagon/NodeTable.h"

class FigureCanvas;
class QRect;
class QWidget;
class StrokeController;
struct WorkbenchState;

// The drawing surface of a hexagon or wheel figure, the picture the figure is
// frozen into (hidden over the surface until then) and the strokes drawn on that
// picture. The capture copies what the surface shows and clears the labels.
struct FigureArea {
    FigureCanvas* surface = nullptr;
    FigureCanvas* picture = nullptr;
    StrokeController* strokes = nullptr;
};
FigureArea makeFigureArea(WorkbenchState& state, QWidget* page, QWidget* box,
                          const QString& surfaceName, const QString& pictureName,
                          const QRect& place);

// The labels of the current figure; empty when there is none.
const FigureLabels& figureLabels(const WorkbenchState& state);

// Destroys the current figure's labels and refreshes its surface; the lines
// stay in the surface's image until it is next cleared. No figure: nothing.
void ClearFigureLabels(WorkbenchState& state);

// Draws the shapes into the surface's image and lays the labels over it; the
// labels become FigureLabels. ClearFigureLabels must have run.
void showFigure(WorkbenchState& state, FigureCanvas& surface,
                const std::vector<FigureShape>& shapes, FigureLabels labels);

// Lets the number labels 1 .. count of the figure on `surface` show their
// tooltips and gives the tipped ones their texts. False when that surface holds
// no figure any more (its page was left before the worker ran).
bool applyFigureTips(WorkbenchState& state, const FigureCanvas& surface, int count,
                     const NodeTips& tips);

// Writes a table file into the program folder, whole and atomically, in UTF-8
// (the tables are ASCII). Throws AppError when the file cannot be written.
// A one-shot worker of `page`: armed by a drawing button, its one tick runs
// `tick` once, so an error in the worker does not come back.
template <typename Page>
QTimer* makeWorkerTimer(Page* page, const QString& name, int intervalMs, void (Page::*tick)()) {
    auto* timer = new QTimer(page);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, page, tick);
    return timer;
}

void writeTableFile(const QString& fileName, const QString& text);

// Opens a table file of the program folder in the desktop's text editor. A
// missing file is left to the editor; a system that cannot open the file at
// all (no editor installed) throws AppError naming it.
void openTableFile(const QString& fileName);

// What opening a file does, and whether the system could; tests put a recorder
// here instead of an editor. An empty function restores the desktop's editor.
using FileOpener = std::function<bool(const QString& path)>;
void setFileOpener(FileOpener opener);

// pb1MouseEnter, pb1MouseLeave: entering or leaving a figure surface puts the
// application's cursor back to the default arrow.
void installDefaultCursorOnHover(QWidget* surface);
