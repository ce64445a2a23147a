#pragma once

#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/figures/FigureLabel.h"
#include "core/figures/FigureView.h"

class QPainter;

// The painted figure labels of a canvas: each text centred in its box, in its
// colour and pixel height, with hit-tested tooltips. Through a view other than
// 1:1 texts keep their size as the view zooms in (crowded numbers come apart)
// and shrink as it zooms out; a text of a live figure that would overlap one
// painted before it is left out, as is one too small to read. Direction and
// date labels go before the numbers.
//
// The layer knows no widget: each change says what of the figure now looks
// different, and the canvas repaints that.
class FigureLabelLayer {
public:
    // What a change shows differently.
    struct Repaint {
        enum class Kind : std::uint8_t { Nothing, Area, Everything };
        Kind kind = Kind::Nothing;
        QRect area;  // in figure coordinates, for Area
    };

    const FigureLabels& labels() const { return m_labels; }
    bool empty() const { return m_labels.empty(); }

    // Each label without a size gets the size of its text.
    Repaint set(FigureLabels labels);
    Repaint add(FigureLabel label);
    // Changes a label's tooltip, its flag or its text.
    Repaint replace(std::size_t index, FigureLabel label);
    Repaint clear();
    // The font family of the labels (each label has its own pixel height).
    Repaint setFamily(const QString& family);
    // Whether a view other than 1:1 leaves out texts that would overlap (a
    // live figure); a picture shows every number it was given.
    void setLeavesCrowdedOut(bool leaves);

    struct PaintedLabel {
        std::size_t index;  // into labels()
        QRectF text;        // on the surface
    };
    // Where the texts painted through `view` lie on the surface, in the labels' order.
    std::vector<PaintedLabel> painted(const FigureView& view) const;
    void paint(QPainter& painter, const QRect& exposed, const FigureView& view) const;

    // What hovering the label at a point of the figure shows: nothing when no
    // label is there, else its tooltip (empty when it may not show) and where
    // the label lies on the surface.
    struct Tip {
        QString text;
        QRect shown;
    };
    std::optional<Tip> tipAt(QPoint figurePoint, const FigureView& view) const;

    // `extent` (figure coordinates) grown by every label's box.
    QRectF extent(QRectF extent = {}) const;

private:
    void paintOneToOne(QPainter& painter, const QRect& exposed) const;
    void paintScaled(QPainter& painter, const QRect& exposed, const FigureView& view) const;
    void fit(FigureLabel& label) const;
    // The pixel height of a label's text at a view's scale; 0: left out.
    int textPixels(const FigureLabel& label, double scale) const;
    // Where a label's text lies through `view`, measured in its font (kept in
    // `fonts` by pixel height); nothing when left out.
    std::optional<QRectF> textRect(const FigureLabel& label, const FigureView& view,
                                   std::map<int, QFontMetricsF>& fonts) const;
    // Which labels are painted at a view's scale.
    const std::vector<bool>& shown(double scale) const;
    // The labels or their look changed: which are shown is worked out again.
    void changed() { m_shownForScale.reset(); }

    FigureLabels m_labels;
    QString m_family = QStringLiteral("Tahoma");
    bool m_leavesCrowdedOut = false;
    // The width of each label's text in its font, or -1 where the label came
    // with a box of its own and its text is measured when painted.
    std::vector<int> m_textWidths;
    // Which labels are painted, worked out for the scale m_shownForScale.
    mutable std::vector<bool> m_shown;
    mutable std::optional<double> m_shownForScale;
};
