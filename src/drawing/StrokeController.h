#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "drawing/LineTools.h"

class FigureCanvas;
class QImage;
struct WorkbenchState;

// The line tools on one picture: the mouse draws rubber-band strokes with the
// XOR pen (press records, move erases the last outline and draws the new one,
// release keeps it and writes a snapshot), undo steps back through the
// snapshots, and the capture freezes the page's figure into the picture.
// Errors (a snapshot that cannot be written or read) end the handler in the
// error box; what changed before stays.
class StrokeController : public QObject {
    Q_OBJECT

public:
    // How the page's figure gets into the picture.
    struct CaptureHook {
        // The pixels the drawing surface shows now, labels and cells included;
        // nothing when the picture is shown instead, for it already holds the
        // figure (and the strokes on it) and the surface behind it was emptied.
        std::function<std::optional<QImage>()> surfacePixels;
        // Hides the surface, shows the picture and removes the figure's labels or cells.
        std::function<void()> showPicture;
    };

    // `pictureName` ("img6", ...) books the snapshots written from this picture.
    StrokeController(FigureCanvas* picture, QString pictureName, WorkbenchState& shared,
                     drawing::DrawingState& drawing, QObject* parent = nullptr);

    FigureCanvas* picture() const { return m_picture; }
    const QString& pictureName() const { return m_pictureName; }

    void setCaptureHook(CaptureHook hook) { m_capture = std::move(hook); }
    // The check box chk3 "画射线": the line tool then draws a ray from the centre.
    void setRayOption(std::function<bool()> ray) { m_ray = std::move(ray); }

    // The mouse handlers (imgNMouseDown/Move/Up); positions in picture pixels.
    // They throw AppError on a file error; the event filter shows it.
    void press(QPoint point);
    void move(QPoint point);
    void release();

    // CaptureChartToPicture: nothing when the figure is already frozen, the
    // picture has no figure of its own to capture, or it already shows it.
    void captureChartToPicture();
    // RestoreSnapshot: one undo step on this picture.
    void restoreSnapshot();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawOutline(const QLine& defining);

    FigureCanvas* m_picture;
    QString m_pictureName;
    WorkbenchState& m_shared;
    drawing::DrawingState& m_drawing;
    CaptureHook m_capture;
    std::function<bool()> m_ray;
};

// The capture of a page whose picture lies over its drawing surface: while the
// surface is shown it copies everything the surface shows (image, cells,
// labels), then the picture takes the surface's place and `removeFigure` drops
// the cells or labels it now holds as pixels.
StrokeController::CaptureHook surfaceCapture(FigureCanvas* surface, FigureCanvas* picture,
                                             std::function<void()> removeFigure);

// The way back: a new figure is drawn on the surface, so the picture over it
// steps aside and the surface is seen.
void showSurface(FigureCanvas* surface, FigureCanvas* picture);
