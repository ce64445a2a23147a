/*
 * Draws a figure in two layers, shapes in the surface's image and labels above it, and handles the
 * table files that go with it. WorkbenchState names the surface that holds the current labels;
 * showing, clearing and tipping a figure all go through that pointer. The caller clears the old
 * labels before showing a new figure.
 */
#include "hexagon/FigurePage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QUrl>

#include "app/WorkbenchState.h"
#include "common/AppError.h"
#include "common/ProgramFolder.h"
#include "common/TextFile.h"
#include "drawing/FigureCanvas.h"
#include "drawing/StrokeController.h"

namespace {

// A local static is built on first use, so the opener can be set at any time during start-up.
FileOpener& fileOpener() {
    static FileOpener opener;
    return opener;
}

// Empties the application's whole stack of override cursors; one restore call takes off a single
// entry, hence the loop.
class DefaultCursorOnHover : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void installDefaultCursorOnHover(QWidget* surface) {
    // The surface owns the filter as its child, so both go together.
    surface->installEventFilter(new DefaultCursorOnHover(surface));
}

const FigureLabels& figureLabels(const WorkbenchState& state) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const FigureLabels none;
    return state.figureLabelSurface ? state.figureLabelSurface->labels() : none;
}

void ClearFigureLabels(WorkbenchState& state) {
    FigureCanvas* surface = state.figureLabelSurface;
    if (!surface) return;
    // The state lets go of the surface first, so anything that asks during the clearing already
    // finds no figure.
    state.figureLabelSurface = nullptr;
    surface->clearLabels();
}

void showFigure(WorkbenchState& state, FigureCanvas& surface,
                const std::vector<FigureShape>& shapes, FigureLabels labels) {
    surface.drawOnImage(surface.rect(),
                        [&shapes](QPainter& painter) { paintFigureShapes(painter, shapes); });
    surface.setLabels(std::move(labels));
    state.figureLabelSurface = &surface;
}

bool applyFigureTips(WorkbenchState& state, const FigureCanvas& surface, int count,
                     const NodeTips& tips) {
    // A late worker may find that another surface has taken over or that the labels are gone; its
    // tips are then dropped.
    if (state.figureLabelSurface != &surface || surface.labels().empty()) return false;
    // Works on a copy, because the labels are handed out read-only and go back as a whole through
    // setLabels.
    FigureLabels labels = surface.labels();
    applyTips(labels, count, tips);
    // Only tooltips change: the boxes and the picture stay as they are.
    state.figureLabelSurface->setLabels(std::move(labels));
    return true;
}

void writeTableFile(const QString& fileName, const QString& text) {
    const QString path = programFilePath(fileName);
    QString reason;
    if (!writeFileAtomically(path, text.toUtf8(), &reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

void openTableFile(const QString& fileName) {
    const QString path = programFilePath(fileName);
    // A set opener replaces the desktop entirely, and its result is judged the same way.
    const bool opened =
        fileOpener() ? fileOpener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // Without an opener the desktop only writes a line to the console.
    if (!opened)
        throw AppError(QStringLiteral("无法打开文件“%1”：系统中没有能打开它的程序。")
                           .arg(QDir::toNativeSeparators(path)));
}

void setFileOpener(FileOpener opener) {
    fileOpener() = std::move(opener);
}

FigureArea makeFigureArea(WorkbenchState& state, QWidget* page, QWidget* box,
                          const QString& surfaceName, const QString& pictureName,
                          const QRect& place) {
    FigureArea area;
    area.surface = new FigureCanvas(box);
    area.surface->setObjectName(surfaceName);
    area.surface->setGeometry(place);
    installDefaultCursorOnHover(area.surface);
    // Created after the surface in the same box and place, so it lies on top once shown; until a
    // capture it stays hidden.
    area.picture = new FigureCanvas(box);
    area.picture->setObjectName(pictureName);
    area.picture->setGeometry(place);
    area.picture->hide();
    area.strokes = new StrokeController(area.picture, pictureName, state, state.drawing, page);
    // The hook keeps a reference to the state, which must therefore outlive the controller.
    area.strokes->setCaptureHook(
        surfaceCapture(area.surface, area.picture, [&state] { ClearFigureLabels(state); }));
    return area;
}
