#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QMenu;
class QPrinter;
class QWidget;

// Figures that leave the workbench: written as PNG, SVG or PDF, printed, or
// copied as an image. A written or printed figure carries its legend below
// it: the sheet grows by the legend, so the legend covers nothing of the
// figure and is never cut. SVG and PDF keep painted texts (the figures'
// numbers too) as text and embed the pictures (a captured figure with its
// strokes) as images.
enum class FigureFormat { Png, Svg, Pdf };

// Where a written or printed figure and its legend lie: the figure at the top
// left at its own size, the legend's box below it, the sheet around both.
struct FigureSheet {
    QRect figure;
    QRect legend;
    QSize size;
};
FigureSheet figureSheet(QSize figure, const QStringList& legend);

// The format a file name's extension asks for, in any case; nothing for
// another or no extension.
std::optional<FigureFormat> figureFormatOf(const QString& path);

// Writes what `figure` shows at its size, with the legend below it. Throws AppError
// when the file cannot be written.
void writeFigure(QWidget* figure, const QStringList& legend, const QString& path,
                 FigureFormat format);

// Prints the figure fitted to the printer's page, with the legend, on one page.
void printFigure(QWidget* figure, const QStringList& legend, QPrinter& printer);

// The page's figure actions: "导出图片…" (exportFigureAction), "打印…"
// (printAction, Ctrl+P, through the system's print dialog) and "复制图片"
// (copyFigureAction, Ctrl+C while the focus is on the page but not in a text
// field, which keeps its own Ctrl+C). Children of the page, in its context
// menu. `figure` is the widget shown now; `legend` its legend.
void addFigureActions(QWidget* page, const QString& fileStem, std::function<QWidget*()> figure,
                      std::function<QStringList()> legend);

// What an input control shows, for a legend: a field's or a spin field's
// text, a combo box's text, a picker's moment as "yyyy-mm-dd hh:mm".
QString shownInput(const QWidget* control);

// The legend of a page's figure now: the page's caption and its inputs.
QStringList legendNow(const QString& page, const QList<QPair<QString, const QWidget*>>& inputs);

// The save dialog of the export: QFileDialog "figureSaveDialog" with a filter
// per format; a name without an extension gets the chosen filter's.
std::optional<QString> chooseFigureFile(QWidget* parent, const QString& fileStem);
