/*
 * Measures, places and paints a figure's texts and finds the label under a point. A change stores
 * the labels together with a text width at the same index, drops the cached choice of visible
 * texts where it may differ, and tells the caller what to repaint. Painting first asks shown()
 * which labels to draw; that choice is kept for one scale until a change drops it. At 1:1 the
 * stored widths and whole pixels are used, while through another view each text is measured in its
 * scaled font and centred on its box.
 */
#include "ui/canvas/FigureLabelLayer.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/controls/Widgets.h"

using Repaint = FigureLabelLayer::Repaint;

namespace {

Repaint nothing() {
    return {};
}

Repaint area(const QRect& figureArea) {
    return {Repaint::Kind::Area, figureArea};
}

Repaint everything() {
    return {Repaint::Kind::Everything, QRect()};
}

}  // namespace

// A size the caller gave stays; otherwise the box gets the text's advance as its width and one
// line as its height.
void FigureLabelLayer::fit(FigureLabel& label) const {
    if (!label.size.isEmpty()) return;
    const QFontMetrics metrics(vclFont(m_family, label.fontHeight));
    label.size = QSize(metrics.horizontalAdvance(label.text), metrics.height());
}

Repaint FigureLabelLayer::set(FigureLabels labels) {
    // A figure's thousands of labels share two or three heights: one font and
    // its metrics per height, not per label.
    int height = -1;
    std::optional<QFontMetrics> metrics;
    // Stays -1 for a label that brought its own box, unless the old width can be taken over below.
    std::vector<int> widths(labels.size(), -1);
    bool sameLook = labels.size() == m_labels.size();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        FigureLabel& label = labels[i];
        if (label.size.isEmpty()) {
            if (label.fontHeight != height) {
                height = label.fontHeight;
                metrics.emplace(vclFont(m_family, height));
            }
            label.size = QSize(metrics->horizontalAdvance(label.text), metrics->height());
            widths[i] = label.size.width();
        }
        if (i >= m_labels.size()) continue;
        const FigureLabel& old = m_labels[i];
        const bool sameText =
            label.text == old.text && label.fontHeight == old.fontHeight && label.size == old.size;
        // A label that comes back with text, height and box unchanged keeps its measured width, as
        // when a copy of the list returns with new tooltips; otherwise each 1:1 paint would
        // measure it again.
        if (sameText && widths[i] < 0) widths[i] = m_textWidths[i];
        sameLook =
            sameLook && sameText && label.position == old.position && label.colour == old.colour;
    }
    // Stored even when nothing looks different, so that new tooltips take effect.
    m_labels = std::move(labels);
    m_textWidths = std::move(widths);
    // New tooltips alone leave the picture as it is.
    if (sameLook) return nothing();
    changed();
    return everything();
}

Repaint FigureLabelLayer::add(FigureLabel label) {
    // Asked before fit fills in the size, since afterwards a measured box and a given one look
    // alike.
    const bool fitted = label.size.isEmpty();
    fit(label);
    m_textWidths.push_back(fitted ? label.size.width() : -1);
    const QRect box = labelRect(label);
    m_labels.push_back(std::move(label));
    changed();
    return area(box);
}

Repaint FigureLabelLayer::replace(std::size_t index, FigureLabel label) {
    // An index outside the list throws std::out_of_range here, before anything has changed.
    FigureLabel& old = m_labels.at(index);
    const bool sameText = label.text == old.text && label.fontHeight == old.fontHeight;
    // The box belonged to the old text or height, so it is measured anew even if the caller passed
    // a size.
    if (!sameText) label.size = QSize();
    if (label.size.isEmpty()) {
        fit(label);
        m_textWidths[index] = label.size.width();
    } else if (!sameText || label.size != old.size) {
        m_textWidths[index] = -1;
    }
    const bool sameLook = sameText && label.size == old.size && label.position == old.position &&
                          label.colour == old.colour;
    // A new colour alone moves no box, so the choice of shown texts holds and only this label's
    // area is repainted; a new tooltip alone leaves the default Nothing.
    const bool samePlace = sameText && label.size == old.size && label.position == old.position;
    Repaint repaint;
    if (!samePlace) {
        // Another text may now overlap its neighbours, or no longer: all are
        // shown or left out anew.
        changed();
        repaint = everything();
    } else if (!sameLook) {
        repaint = area(labelRect(old));
    }
    old = std::move(label);
    return repaint;
}

Repaint FigureLabelLayer::clear() {
    if (m_labels.empty()) return nothing();
    m_labels.clear();
    m_textWidths.clear();
    changed();
    return everything();
}

Repaint FigureLabelLayer::setFamily(const QString& family) {
    m_family = family;
    changed();
    // Emptied first so that set has no old labels to compare with: boxes measured in the new
    // family could equal the old ones, and set would then report Nothing. Boxes given by the
    // caller are dropped too and take the size of their text.
    FigureLabels labels = std::exchange(m_labels, {});
    m_textWidths.clear();
    for (FigureLabel& label : labels) label.size = QSize();
    return set(std::move(labels));
}

// Reports no Repaint; the choice is only marked stale and is made again at the next paint or
// painted().
void FigureLabelLayer::setLeavesCrowdedOut(bool leaves) {
    m_leavesCrowdedOut = leaves;
    changed();
}

void FigureLabelLayer::paint(QPainter& painter, const QRect& exposed,
                             const FigureView& view) const {
    if (view.isIdentity())
        paintOneToOne(painter, exposed);
    else
        paintScaled(painter, exposed, view);
}

void FigureLabelLayer::paintOneToOne(QPainter& painter, const QRect& exposed) const {
    // Consecutive labels mostly share their font: build it only when it changes.
    // Each text is drawn at its baseline, centred in its box: laying out a
    // rectangle per label would cost more than the whole figure.
    const std::vector<bool>& painted = shown(1.0);
    int height = -1;
    std::optional<QFontMetrics> metrics;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const FigureLabel& label = m_labels[i];
        const QRect box = labelRect(label);
        if (!painted[i] || !box.intersects(exposed)) continue;
        if (label.fontHeight != height) {
            height = label.fontHeight;
            const QFont font = vclFont(m_family, height);
            painter.setFont(font);
            metrics.emplace(font);
        }
        painter.setPen(tColor(label.colour));
        const int textWidth =
            m_textWidths[i] >= 0 ? m_textWidths[i] : metrics->horizontalAdvance(label.text);
        const int x = box.x() + (box.width() - textWidth) / 2;
        const int y = box.y() + (box.height() - metrics->height()) / 2 + metrics->ascent();
        painter.drawText(QPoint(x, y), label.text);
    }
}

void FigureLabelLayer::paintScaled(QPainter& painter, const QRect& exposed,
                                   const FigureView& view) const {
    // Each text in a font of its height through the view, so it stays sharp;
    // zooming in keeps its size, so crowded numbers come apart. Only the
    // labels in sight are measured.
    const QRectF inSight(exposed);
    const std::vector<bool>& painted = shown(view.scale);
    int height = -1;
    std::optional<QFontMetricsF> metrics;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const FigureLabel& label = m_labels[i];
        if (!painted[i]) continue;
        // The box follows the view while the text stops growing at scale 1, so the text is placed
        // by the box's centre, the same point textRect uses.
        const QRectF box = view.toSurface(QRectF(labelRect(label)));
        if (!box.intersects(inSight)) continue;
        const int pixels = textPixels(label, view.scale);
        if (pixels != height) {
            height = pixels;
            const QFont font = vclFont(m_family, pixels);
            painter.setFont(font);
            metrics.emplace(font);
        }
        painter.setPen(tColor(label.colour));
        const double x = box.center().x() - metrics->horizontalAdvance(label.text) / 2;
        const double y = box.center().y() - metrics->height() / 2 + metrics->ascent();
        painter.drawText(QPointF(x, y), label.text);
    }
}

// The scale is capped at 1: a label of height 12 gets the same pixels at scale 3 as at 1, and is
// scaled by 0.5 at scale 0.5. An empty text gives 0 and so is not painted.
int FigureLabelLayer::textPixels(const FigureLabel& label, double scale) const {
    if (label.text.isEmpty()) return 0;
    return scaledTextPixels(label.fontHeight, std::min(scale, 1.0));
}

const std::vector<bool>& FigureLabelLayer::shown(double scale) const {
    // The reference returned points into the cache, so a caller must not ask for another scale
    // while it still reads the first answer.
    if (m_shownForScale == scale && m_shown.size() == m_labels.size()) return m_shown;
    // Greedy in order of importance: a text is painted unless it would overlap
    // one painted before it. A grid of buckets keeps thousands of numbers cheap;
    // the decision depends on the scale only, so a pan keeps it.
    constexpr double kBucket = 48.0;
    QHash<quint64, std::vector<QRectF>> buckets;
    // Visits each bucket a box touches: one from x 40 to 100 lies in columns 0, 1 and 2. Rounding
    // down keeps -10 in column -1 instead of 0, and the cast of the row to 32 bits keeps a
    // negative one out of the column's half of the key.
    const auto bucketsOf = [&](const QRectF& r, auto&& each) {
        for (qint64 bx = qint64(std::floor(r.left() / kBucket));
             bx <= qint64(std::floor(r.right() / kBucket)); ++bx)
            for (qint64 by = qint64(std::floor(r.top() / kBucket));
                 by <= qint64(std::floor(r.bottom() / kBucket)); ++by)
                each((quint64(quint32(bx)) << 32) | quint32(by));
    };
    m_shown.assign(m_labels.size(), false);
    // Measured as painted; the view's offset only moves them all.
    const FigureView unmoved{.scale = scale, .offset = {}};
    std::map<int, QFontMetricsF> fonts;
    const auto place = [&](std::size_t i) {
        const std::optional<QRectF> measured = textRect(m_labels[i], unmoved, fonts);
        if (!measured) return;
        const QRectF box = *measured;
        // Only a live figure seen through a zoom leaves texts out: at its drawn
        // scale it shows every number it was given, as a picture always does.
        if (!m_leavesCrowdedOut || scale == 1.0) {
            m_shown[i] = true;
            return;
        }
        bool free = true;
        // Two overlapping boxes share at least one bucket, so looking only there misses no
        // collision. Texts that merely touch at an edge both stay, as QRectF::intersects does not
        // count that.
        bucketsOf(box, [&](quint64 key) {
            if (!free) return;
            for (const QRectF& other : buckets.value(key))
                if (box.intersects(other)) free = false;
        });
        if (!free) return;
        m_shown[i] = true;
        bucketsOf(box, [&](quint64 key) { buckets[key].push_back(box); });
    };
    // Labels with number 0 claim their places first, so one late in the list still wins over a
    // numbered label before it; within each pass the list's order decides.
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i].number == 0) place(i);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i].number != 0) place(i);
    m_shownForScale = scale;
    return m_shown;
}

std::optional<QRectF> FigureLabelLayer::textRect(const FigureLabel& label, const FigureView& view,
                                                 std::map<int, QFontMetricsF>& fonts) const {
    const int pixels = textPixels(label, view.scale);
    // No pixels means no text, and place() then leaves the label marked as not shown.
    if (pixels == 0) return std::nullopt;
    auto font = fonts.find(pixels);
    if (font == fonts.end())
        font = fonts.emplace(pixels, QFontMetricsF(vclFont(m_family, pixels))).first;
    const QSizeF text(font->second.horizontalAdvance(label.text), font->second.height());
    const QPointF centre = view.toSurface(QRectF(labelRect(label)).center());
    return QRectF(centre - QPointF(text.width() / 2, text.height() / 2), text);
}

std::vector<FigureLabelLayer::PaintedLabel> FigureLabelLayer::painted(
    const FigureView& view) const {
    const std::vector<bool>& painted = shown(view.scale);
    std::map<int, QFontMetricsF> fonts;
    std::vector<PaintedLabel> texts;
    // Dereferencing is allowed because shown() marks a label only after textRect gave a box at
    // this same scale, and the view's offset has no say in that.
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (painted[i]) texts.push_back({i, *textRect(m_labels[i], view, fonts)});
    return texts;
}

std::optional<FigureLabelLayer::Tip> FigureLabelLayer::tipAt(QPoint figurePoint,
                                                             const FigureView& view) const {
    // The search goes by the labels' boxes in figure coordinates and does not ask shown(), so a
    // label left out for crowding still answers.
    const std::optional<std::size_t> hit = hitTest(m_labels, figurePoint);
    if (!hit) return std::nullopt;
    return Tip{toolTipAt(m_labels, figurePoint).value_or(QString()),
               view.toSurface(QRectF(labelRect(m_labels[*hit]))).toAlignedRect()};
}

QRectF FigureLabelLayer::extent(QRectF extent) const {
    for (const FigureLabel& label : m_labels) {
        const QRectF box(labelRect(label));
        // An empty extent is replaced, not united, so its position adds nothing. Otherwise 100 by
        // 50 at the origin and a box of 30 by 20 at (90, 40) give 120 by 60.
        extent = extent.isEmpty() ? box : extent.united(box);
    }
    return extent;
}
