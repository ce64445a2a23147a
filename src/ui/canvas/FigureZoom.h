#pragma once

#include <QList>

class FigureCanvas;
class QAction;
class QWidget;

// The zoom actions of a page with a live figure: "放大" (zoomInAction, Ctrl+=
// and Ctrl++), "缩小" (zoomOutAction, Ctrl+-) about the middle of the figure,
// and "适合窗口" (fitAction, Ctrl+0) showing the whole figure. Children of the
// page, in its context menu; the keys work while the focus is on the page (a
// click on the figure puts it there) but a text field of the page keeps them.
// While the figure is frozen into its picture they change nothing. Returns the
// three, in that order, for other menus to carry.
QList<QAction*> addZoomActions(QWidget* page, FigureCanvas* surface);
