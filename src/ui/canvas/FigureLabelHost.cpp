/*
 * Forwards label reads, replacements and edits to the one canvas that carries the current labels;
 * a null pointer means there is no labelled figure.
 */
#include "ui/canvas/FigureLabelHost.h"

#include "ui/canvas/FigureCanvas.h"

const FigureLabels& FigureLabelHost::labels() const {
    static const FigureLabels none;
    return m_surface ? m_surface->labels() : none;
}

void FigureLabelHost::ClearFigureLabels() {
    FigureCanvas* surface = m_surface;
    if (!surface) return;
    // Forgotten first, so labels() is already empty for whatever runs during clearLabels.
    m_surface = nullptr;
    surface->clearLabels();
}

void FigureLabelHost::showLabels(FigureCanvas& surface, FigureLabels labels) {
    if (m_surface != &surface) ClearFigureLabels();
    surface.setLabels(std::move(labels));
    m_surface = &surface;
}

void FigureLabelHost::changeLabels(const std::function<void(FigureLabels&)>& change) {
    if (!m_surface || m_surface->labels().empty()) return;
    FigureLabels labels = m_surface->labels();
    change(labels);
    m_surface->setLabels(std::move(labels));
}
