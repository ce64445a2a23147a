#pragma once

#include <functional>

#include "core/figures/FigureLabel.h"

class FigureCanvas;

// FigureLabels, the labels of the current hexagon or wheel figure. They are
// painted by the surface the figure was drawn on (pb1 or pb2), and the host
// knows that surface: one list for both pages, and only one such figure at a
// time, so laying a new figure's labels on one surface removes the labels on
// the other. The window owns the host and hands it to the two pages.
class FigureLabelHost {
public:
    // The labels of the current figure; empty when there is none.
    const FigureLabels& labels() const;
    // Whether the current figure's labels lie on `surface`; false after they
    // were cleared (the page was left, the figure captured).
    bool isOn(const FigureCanvas& surface) const { return m_surface == &surface; }

    // Destroys the current figure's labels and refreshes its surface; the lines
    // stay in the surface's image until it is next cleared. No figure: nothing.
    void ClearFigureLabels();
    // Lays the labels of a new figure over `surface`; the labels of the figure
    // before, on whichever surface, go first.
    void showLabels(FigureCanvas& surface, FigureLabels labels);
    // Changes the current figure's labels in place (a worker gives them their
    // tooltips); the surface's picture stays. No figure: nothing.
    void changeLabels(const std::function<void(FigureLabels&)>& change);

private:
    FigureCanvas* m_surface = nullptr;
};
