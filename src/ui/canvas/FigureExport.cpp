/*
 * Lays a widget and the text legend below it on one white sheet, then writes that sheet as PNG,
 * SVG or PDF or prints it. figureSheet is the one source of the geometry: writeFigure and
 * printFigure size their device or scale by it, and paintFigure asks it again for the same figure
 * and legend, so the two must agree. addFigureActions ties this to a page's menu, fetching figure
 * and legend through callbacks when an action runs. Failures to write or to start printing are
 * thrown as AppError.
 */
#include "ui/canvas/FigureExport.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <QWidget>

#include "core/base/AppError.h"
#include "core/figures/FigureLegend.h"
#include "core/files/TextFile.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/ResultActions.h"

namespace {

constexpr int kLegendPadding = 4;

// The order here, in kSuffixes and in FigureFormat must match, because positions are converted
// between them: entry 1 is the SVG filter, the suffix "svg" and FigureFormat(1).
const QStringList kFilters = {QStringLiteral("PNG 图片 (*.png)"),
                              QStringLiteral("SVG 矢量图 (*.svg)"),
                              QStringLiteral("PDF 文档 (*.pdf)")};
const QStringList kSuffixes = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};

// Sized in pixels, not points, so the text keeps its proportion to the measured box on devices of
// other resolutions; a point size would grow with a printer's dots per inch and overrun the box.
QFont legendFont() {
    QFont font;
    font.setPixelSize(11);
    return font;
}

// The legend's lines, on white, in the sheet's legend box.
void paintLegend(QPainter& painter, const QRect& box, const QStringList& legend) {
    painter.save();
    painter.fillRect(box, Qt::white);
    painter.setFont(legendFont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(legendFont());
    // drawText takes the baseline, hence the added ascent. With a box top of 300, a line height of
    // 13 and an ascent of 10, the baselines fall at 314 and 327.
    for (qsizetype i = 0; i < legend.size(); ++i)
        painter.drawText(box.left() + kLegendPadding,
                         box.top() + kLegendPadding + int(i) * metrics.height() + metrics.ascent(),
                         legend[i]);
    painter.restore();
}

// The figure as shown at the sheet's top left, its legend below it.
void paintFigure(QPainter& painter, QWidget* figure, const QStringList& legend) {
    const FigureSheet sheet = figureSheet(figure->size(), legend);
    painter.fillRect(QRect(QPoint(0, 0), sheet.size), Qt::white);
    figure->render(&painter);
    paintLegend(painter, sheet.legend, legend);
}

QString cannotWrite(const QString& path) {
    return QStringLiteral("Cannot create file \"%1\".").arg(path);
}

}  // namespace

// For a 400 × 300 figure and two lines, the widest 120, with line height 13 and average character
// width 6, the box is 134 × 34 and the sheet 400 × 334. A legend wider than the figure widens the
// sheet, the figure staying at the left. An empty legend still gets its padding.
FigureSheet figureSheet(QSize figure, const QStringList& legend) {
    const QFontMetrics metrics(legendFont());
    int width = 0;
    for (const QString& line : legend) width = std::max(width, metrics.horizontalAdvance(line));
    // A little room beyond the measured width: a vector device may set the
    // text a touch wider than the screen's metrics say.
    const QSize box(width + 2 * kLegendPadding + metrics.averageCharWidth(),
                    metrics.height() * int(legend.size()) + 2 * kLegendPadding);
    FigureSheet sheet;
    sheet.figure = QRect(QPoint(0, 0), figure);
    sheet.legend = QRect(QPoint(0, figure.height()), box);
    sheet.size = QSize(std::max(figure.width(), box.width()), figure.height() + box.height());
    return sheet;
}

// Gives the text as the user sees it, so a spin box's prefix and suffix are included. A control of
// another kind, or null, gives an empty text.
QString shownInput(const QWidget* control) {
    if (auto* picker = qobject_cast<const DateTimePicker*>(control))
        return formatDateTime(u"yyyy-mm-dd hh:mm", picker->moment());
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->text();
    if (auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
    if (auto* field = qobject_cast<const QLineEdit*>(control)) return field->text();
    return QString();
}

QStringList legendNow(const QString& page, const QList<QPair<QString, const QWidget*>>& inputs) {
    LegendInputs values;
    for (const auto& [name, control] : inputs) values.append({name, shownInput(control)});
    // The clock is read once, so date and time cannot fall on different sides of midnight. Seconds
    // are dropped.
    const QDateTime now = QDateTime::currentDateTime();
    const DateTime exported =
        DateTime::fromParts(now.date().year(), now.date().month(), now.date().day(),
                            now.time().hour(), now.time().minute());
    return figureLegend(page, values, QString(), exported);
}

// Only the part after the last dot counts, in any case: "Plot.SVG" gives index 1, the SVG format.
// No suffix or an unknown one gives nullopt.
std::optional<FigureFormat> figureFormatOf(const QString& path) {
    const qsizetype index = kSuffixes.indexOf(QFileInfo(path).suffix().toLower());
    if (index < 0) return std::nullopt;
    return FigureFormat(index);
}

void writeFigure(QWidget* figure, const QStringList& legend, const QString& path,
                 FigureFormat format) {
    const QSize size = figureSheet(figure->size(), legend).size;
    // Made in memory, then put in the file's place at once: a crash or a full
    // disk leaves the old file whole.
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    switch (format) {
        case FigureFormat::Png: {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The inner scope ends the painter before the image is encoded.
                QPainter painter(&image);
                paintFigure(painter, figure, legend);
            }
            if (!image.save(&target, "PNG")) throw AppError(cannotWrite(path));
            break;
        }
        case FigureFormat::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&target);
            svg.setSize(size);
            // A view box equal to the size makes one SVG unit one pixel of the sheet.
            svg.setViewBox(QRect(QPoint(0, 0), size));
            // value(0) gives an empty title for an empty legend, where indexing would be out of
            // range.
            svg.setTitle(legend.value(0));
            svg.setDescription(legend.join(u'\n'));
            QPainter painter;
            if (!painter.begin(&svg)) throw AppError(cannotWrite(path));
            paintFigure(painter, figure, legend);
            // The generator writes its document to the buffer when painting ends, so this must
            // come before the buffer is read.
            if (!painter.end()) throw AppError(cannotWrite(path));
            break;
        }
        case FigureFormat::Pdf: {
            QPdfWriter pdf(&target);
            // At 96 dots per inch a painter unit is 1/96 inch, while the page size is in points of
            // 1/72 inch: a sheet 800 wide becomes 600 points, which is again 800 units.
            pdf.setResolution(96);
            pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
            // Without margins the painter's origin is the page's corner, where the sheet starts.
            pdf.setPageMargins(QMarginsF());
            // The legend as the document's title too, where viewers list it.
            pdf.setTitle(legend.join(QStringLiteral("；")));
            QPainter painter;
            if (!painter.begin(&pdf)) throw AppError(cannotWrite(path));
            paintFigure(painter, figure, legend);
            if (!painter.end()) throw AppError(cannotWrite(path));
            break;
        }
    }
    QString reason;
    if (!writeFileAtomically(path, target.data(), &reason))
        throw AppError(cannotWrite(path) + u' ' + reason);
}

void printFigure(QWidget* figure, const QStringList& legend, QPrinter& printer) {
    printer.setDocName(legend.join(QStringLiteral("；")));
    QPainter painter;
    if (!painter.begin(&printer)) throw AppError(QStringLiteral("打印失败：无法开始打印。"));
    const QRect page = painter.viewport();
    const QSize sheet = figureSheet(figure->size(), legend).size;
    // The smaller ratio keeps the shape and fits both directions: a sheet of 800 × 600 on a page
    // of 4800 × 6800 gets min(6, 11.3) = 6 and prints 4800 × 3600 from the top left.
    const double scale =
        std::min(double(page.width()) / sheet.width(), double(page.height()) / sheet.height());
    painter.scale(scale, scale);
    paintFigure(painter, figure, legend);
    painter.end();
}

std::optional<QString> chooseFigureFile(QWidget* parent, const QString& fileStem) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("figureSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(kFilters);
    dialog.selectFile(fileStem);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dialog.selectedFiles().constFirst();
    // A name without a known suffix gets the chosen filter's: "chart.v2" under the SVG filter
    // becomes "chart.v2.svg". A filter not found falls back to PNG. The returned path therefore
    // has a format, which the export action relies on when it dereferences figureFormatOf.
    if (!figureFormatOf(path)) {
        const qsizetype filter =
            std::max<qsizetype>(0, kFilters.indexOf(dialog.selectedNameFilter()));
        path += u'.' + kSuffixes[filter];
    }
    return path;
}

void addFigureActions(QWidget* page, const QString& fileStem, std::function<QWidget*()> figure,
                      std::function<QStringList()> legend) {
    QMenu* menu = pageMenu(page);
    auto add = [&](const QString& name, const QString& text, QKeySequence key) {
        auto* action = new QAction(text, page);
        action->setObjectName(name);
        if (!key.isEmpty()) {
            action->setShortcut(key);
            // The shortcut works only while the focus is in the page or its children, so several
            // pages can use the same keys. It needs the action added to the page itself, not just
            // to the menu.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            page->addAction(action);
        }
        menu->addAction(action);
        return action;
    };
    QAction* exportFigure =
        add(QStringLiteral("exportFigureAction"), QStringLiteral("导出图片…"), {});
    QAction* print = add(QStringLiteral("printAction"), QStringLiteral("打印…"),
                         QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* copy = add(QStringLiteral("copyFigureAction"), QStringLiteral("复制图片"),
                        QKeySequence(Qt::CTRL | Qt::Key_C));

    // The page is the connection's context, so the handler goes with it. Figure and legend are
    // fetched after the dialog is accepted and must reflect a live widget, as writeFigure
    // dereferences it.
    QObject::connect(exportFigure, &QAction::triggered, page, [=] {
        runGuarded(page, [&] {
            const std::optional<QString> path = chooseFigureFile(page, fileStem);
            if (path) writeFigure(figure(), legend(), *path, *figureFormatOf(*path));
        });
    });
    QObject::connect(print, &QAction::triggered, page, [=] {
        runGuarded(page, [&] {
            QPrinter printer;
            QPrintDialog dialog(&printer, page);
            if (dialog.exec() == QDialog::Accepted) printFigure(figure(), legend(), printer);
        });
    });
    // Copies the widget alone, without the legend.
    QObject::connect(copy, &QAction::triggered, page,
                     [=] { QGuiApplication::clipboard()->setImage(figure()->grab().toImage()); });
}
