#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/figures/FigureLabel.h"
#include "core/figures/FigureShape.h"

class FigureCanvas;
class FigureLabelHost;
class LineToolBar;
class QAbstractButton;
class QAction;
class QGroupBox;
class QMenu;
class QPainter;
class QWidget;
class StrokeController;
namespace drawing {
class DrawingSession;
}

// The figure pane of the pages "矩阵", "江恩六角形" and "轮中轮": the figure box
// right of the page's input column, the drawing surface in it and, at the same
// place, the picture the figure is frozen into (hidden until then), the line
// tools' strokes on that picture and the page's line-tool bar on its right edge.
// The box grows with the page in a maximised window. The live figure on the
// surface zooms and pans (addZoomActions); each new figure starts at 1:1, and a
// surface of another size (a maximised window) shows it fitted. Each drawing button
// runs its sequence through drawFigure, which brings the buttons back and clears FigureFrozen
// whatever the drawing did.
class FigurePane : public QObject {
    Q_OBJECT

public:
    // A page's pane as designed for the window of fixed size.
    struct Design {
        QString box;              // objectNames: rzgrpbx19, rzgrpbx8, rzgrpbx15
        QString surface;          // pb3, pb1, pb2
        QString picture;          // img6, img4, img7
        int toolBar = 0;          // the bar rztlbrN
        QRect place;              // the box on the page
        QColor fill = Qt::white;  // of the empty surface and picture
    };

    // With `labels` (the hexagon and the wheel) the figure is lines and
    // FigureLabels, which the capture removes, and entering the surface puts
    // the cursor back to the arrow. Without (the run chart) the page paints its
    // figure over the surface and names with setFigureRemover how the capture
    // removes it. The input column takes the box's height as the box grows.
    FigurePane(QWidget* page, QWidget* inputColumn, const Design& design,
               drawing::DrawingSession& session, FigureLabelHost* labels = nullptr);

    // The surface and the picture fill the box below its caption strip, from here.
    static constexpr QPoint kCanvasCorner{1, 14};

    QGroupBox* box() const { return m_box; }
    FigureCanvas* surface() const { return m_surface; }
    FigureCanvas* picture() const { return m_picture; }
    StrokeController* strokes() const { return m_strokes; }
    LineToolBar* toolBar() const { return m_toolBar; }
    // The surface's zoom actions (zoom in, zoom out, fit), for a menu that
    // pops up on the figure in place of the page's.
    const QList<QAction*>& zoomActions() const { return m_zoomActions; }

    // What the capture does once the figure is pixels of the picture.
    void setFigureRemover(std::function<void()> remove);

    // A new figure is drawn on the surface: the picture over it steps aside.
    void showSurface();

    // The steps a drawing button takes before it draws, in its handler's order.
    // (A handler with a step of its own in between shows the surface itself.)
    enum class Step : std::uint8_t {
        ShowSurface,      // showSurface
        DeleteSnapshots,  // the undo snapshots go (not every button does this)
        DisableButtons,   // the page's drawing buttons, until the figure is done
    };
    // How a drawing that fails ends.
    enum class Failure : std::uint8_t {
        ErrorBox,  // its error is shown
        // Without a word; pending events run before the buttons come back
        // (the hexagon's figures).
        Silent,
    };
    void setDrawingButtons(std::initializer_list<QAbstractButton*> buttons);
    // The steps in order, then `draw`; whatever happened in them, FigureFrozen
    // is cleared, so the next line tool or save captures the new figure, and the
    // drawing buttons are enabled again.
    void drawFigure(std::initializer_list<Step> steps, Failure failure,
                    const std::function<void()>& draw);

    // For the labelled figures: ClearFigureLabels, then a blank surface.
    void clearFigure();
    // Paints the figure's lines into the surface's image and lays its labels
    // over them as FigureLabels. Through a zoomed view the lines are painted
    // again, keeping their pixel widths; fitting shows all of them.
    void showFigure(std::vector<FigureShape> shapes, FigureLabels labels);
    // A line drawn onto the live figure later (the wheel's two-click lines), in
    // figure coordinates; it zooms and pans with the figure.
    void addFigureLine(const QLine& line, TColor colour);
    // Whether FigureLabels are this pane's figure: false once the page was
    // left, the figure captured, or the other page drew one.
    bool holdsFigure() const;
    // Changes the labels of this pane's figure (a worker gives them their
    // tooltips); nothing when it holds none.
    void changeLabels(const std::function<void(FigureLabels&)>& change);

    // The popup menu of the surface or of the picture.
    void setSurfaceMenu(QMenu* menu);
    void setPictureMenu(QMenu* menu);
    // Resizes the surface alone ("正常显示" of the figures' popup menu).
    void setSurfaceSize(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void grow();
    void followSurfaceSize();
    void setButtonsEnabled(bool enabled);

    QWidget* m_page;
    QWidget* m_inputColumn;
    QSize m_designedBox;
    QSize m_drawnSize;  // of the surface the figure was drawn on
    drawing::DrawingSession& m_session;
    FigureLabelHost* m_labels;
    QGroupBox* m_box = nullptr;
    FigureCanvas* m_surface = nullptr;
    FigureCanvas* m_picture = nullptr;
    StrokeController* m_strokes = nullptr;
    LineToolBar* m_toolBar = nullptr;
    QList<QAction*> m_zoomActions;
    std::function<void()> m_removeFigure;
    std::vector<QAbstractButton*> m_buttons;
    // The shapes of the figure shown, shared with the surface's line painter.
    std::shared_ptr<std::vector<FigureShape>> m_shapes;
};
