#include "ui/canvas/FigurePane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPen>

#include "core/figures/DrawingSession.h"
#include "ui/canvas/ChartScaler.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureLabelHost.h"
#include "ui/canvas/FigureZoom.h"
#include "ui/canvas/LineToolBar.h"
#include "ui/canvas/StrokeController.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/Widgets.h"

namespace {

// The canvases leave the box's one-pixel frame free on the right and below.
QRect canvasPlace(QSize box) {
    const QPoint corner = FigurePane::kCanvasCorner;
    return QRect(corner, box - QSize(corner.x() + 1, corner.y() + 1));
}

// pb1MouseEnter, pb1MouseLeave: entering or leaving a labelled figure's surface
// puts the application's cursor back to the default arrow.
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

FigureCanvas* makeCanvas(QGroupBox* box, const QString& name, const QColor& fill) {
    auto* canvas = new FigureCanvas(box);
    canvas->setObjectName(name);
    canvas->setFillColour(fill);
    canvas->setGeometry(canvasPlace(box->size()));
    return canvas;
}

void popUpOn(QWidget* widget, QMenu* menu) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](QPoint at) { menu->popup(widget->mapToGlobal(at)); });
}

}  // namespace

FigurePane::FigurePane(QWidget* page, QWidget* inputColumn, const Design& design,
                       drawing::DrawingSession& session, FigureLabelHost* labels)
    : QObject(page),
      m_page(page),
      m_inputColumn(inputColumn),
      m_designedBox(design.place.size()),
      m_session(session),
      m_labels(labels) {
    m_box = makeGroupBox(page, design.box, QString(), design.place);
    m_surface = makeCanvas(m_box, design.surface, design.fill);
    m_picture = makeCanvas(m_box, design.picture, design.fill);
    m_picture->hide();
    m_surface->setZoomable(true);
    m_zoomActions = addZoomActions(page, m_surface);
    if (m_labels) {
        m_surface->installEventFilter(new DefaultCursorOnHover(m_surface));
        m_removeFigure = [labels] { labels->ClearFigureLabels(); };
    }

    m_strokes = new StrokeController(m_picture, design.picture, session, this);
    // The capture copies everything the surface shows (image, cells, labels);
    // the picture then takes the surface's place and the figure's cells or
    // labels, now its pixels, go.
    m_strokes->setCaptureHook({[this]() -> std::optional<QImage> {
                                   if (m_surface->isHidden()) return std::nullopt;
                                   return m_surface->render();
                               },
                               [this] {
                                   m_surface->hide();
                                   m_picture->show();
                                   if (m_removeFigure) m_removeFigure();
                               }});
    m_toolBar = new LineToolBar(design.toolBar, page);
    page->installEventFilter(this);
    m_surface->installEventFilter(this);
}

void FigurePane::setFigureRemover(std::function<void()> remove) {
    m_removeFigure = std::move(remove);
}

bool FigurePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Resize) grow();
    if (watched == m_surface && event->type() == QEvent::Resize) followSurfaceSize();
    return QObject::eventFilter(watched, event);
}

void FigurePane::grow() {
    // The box takes what the page gained over its designed size; the input column keeps its width
    // and takes the box's height. The line tools' bar keeps to the page's right edge by itself.
    const QSize grown = (m_page->size() - kDesignedPageSize).expandedTo(QSize(0, 0));
    m_box->resize(m_designedBox + grown);
    m_inputColumn->resize(m_inputColumn->width(), m_box->height());
    for (FigureCanvas* canvas : {m_surface, m_picture})
        canvas->setGeometry(canvasPlace(m_box->size()));
}

void FigurePane::followSurfaceSize() {
    // A maximised or restored window shows the figure whole and centred, as a
    // fit does; back at the size it was drawn for, it is shown as drawn.
    if (m_surface->figureExtent().isEmpty()) return;
    if (m_surface->size() == m_drawnSize)
        m_surface->resetView();
    else
        m_surface->fitView();
}

void FigurePane::setDrawingButtons(std::initializer_list<QAbstractButton*> buttons) {
    m_buttons = buttons;
}

void FigurePane::setButtonsEnabled(bool enabled) {
    for (QAbstractButton* button : m_buttons) button->setEnabled(enabled);
}

void FigurePane::showSurface() {
    m_picture->hide();
    m_surface->show();
}

void FigurePane::drawFigure(std::initializer_list<Step> steps, Failure failure,
                            const std::function<void()>& draw) {
    const auto run = [&] {
        m_surface->resetView();
        m_drawnSize = m_surface->size();
        for (const Step step : steps) {
            switch (step) {
                case Step::ShowSurface:
                    showSurface();
                    break;
                case Step::DeleteSnapshots:
                    m_session.DeleteSnapshots();
                    break;
                case Step::DisableButtons:
                    setButtonsEnabled(false);
                    break;
            }
        }
        draw();
    };
    if (failure == Failure::Silent) {
        try {
            run();
        } catch (...) {
        }
        QApplication::processEvents();
    } else {
        runGuarded(m_page, run);
    }
    m_session.clearFigureFrozen();
    setButtonsEnabled(true);
}

void FigurePane::clearFigure() {
    m_shapes.reset();
    if (m_labels) m_labels->ClearFigureLabels();
    // The refresh of the old figure's surface leaves it blank before the next.
    m_surface->clear();
}

void FigurePane::showFigure(std::vector<FigureShape> shapes, FigureLabels labels) {
    m_shapes = std::make_shared<std::vector<FigureShape>>(std::move(shapes));
    m_surface->drawOnImage(m_surface->rect(),
                           [this](QPainter& painter) { paintFigureShapes(painter, *m_shapes); });
    m_surface->setFigureExtent(figureShapesExtent(*m_shapes));
    m_surface->setLinePainter([shapes = m_shapes](QPainter& painter, const FigureView& view) {
        paintFigureShapes(painter, *shapes, view.pixelTransform());
    });
    if (m_labels) m_labels->showLabels(*m_surface, std::move(labels));
}

void FigurePane::addFigureLine(const QLine& line, TColor colour) {
    m_surface->drawLine(line, QPen(tColor(colour), 1));
    // No figure of shapes (none yet, or it was cleared): pixels only.
    if (!m_shapes) return;
    m_shapes->push_back(lineShape(line, colour));
    m_surface->setLinePainter([shapes = m_shapes](QPainter& painter, const FigureView& view) {
        paintFigureShapes(painter, *shapes, view.pixelTransform());
    });
}

bool FigurePane::holdsFigure() const {
    return m_labels && m_labels->isOn(*m_surface);
}

void FigurePane::changeLabels(const std::function<void(FigureLabels&)>& change) {
    if (holdsFigure()) m_labels->changeLabels(change);
}

void FigurePane::setSurfaceMenu(QMenu* menu) {
    popUpOn(m_surface, menu);
}

void FigurePane::setPictureMenu(QMenu* menu) {
    popUpOn(m_picture, menu);
}

void FigurePane::setSurfaceSize(QSize size) {
    m_surface->resize(size);
}
