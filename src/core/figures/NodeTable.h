#pragma once

// The tooltips a table worker gives the labels of a figure, and the table file
// made of them: one line "number=tooltip" per tip, ascending, CR LF after every
// line, the last one too.

#include <QString>
#include <vector>

#include "core/figures/FigureLabel.h"

struct NodeTip {
    int number = 0;
    QString text;
    friend bool operator==(const NodeTip&, const NodeTip&) = default;
};
using NodeTips = std::vector<NodeTip>;

QString tableFileText(const NodeTips& tips);

// The level of number m counted from the start level: start + m, or start - m
// when falling. The tip of a number in the hexagon's and the wheel's price tables.
QString levelText(int start, bool falling, int number);

// Lets every number label 1 .. count show its tooltip and gives the labels of
// the tips their texts. Numbers without a label (the figure is smaller than
// `count`) are passed over.
void applyTips(FigureLabels& labels, int count, const NodeTips& tips);
