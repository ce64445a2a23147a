#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "core/figures/DrawingSession.h"

class FigureCanvas;
class QImage;

// The line tools on one picture: the mouse draws rubber-band strokes with the
// XOR pen (press records, move erases the last outline and draws the new one,
// release keeps it and writes a snapshot), undo steps back through the
// snapshots, and the capture freezes the page's figure into the picture.
// The session writes the files in the background and reports a failed write
// on its own; a snapshot that cannot be read ends the undo in the error box.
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
    StrokeController(FigureCanvas* picture, QString pictureName, drawing::DrawingSession& session,
                     QObject* parent = nullptr);

    FigureCanvas* picture() const { return m_picture; }
    const QString& pictureName() const { return m_pictureName; }

    void setCaptureHook(CaptureHook hook) { m_capture = std::move(hook); }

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
    drawing::DrawingSession& m_session;
    CaptureHook m_capture;
};
