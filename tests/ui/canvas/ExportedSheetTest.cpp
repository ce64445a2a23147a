// Exported figures as another program opens them: the legend lies below the
// figure in every format, and the vector formats keep the figures' numbers as
// text.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>
#include <QXmlStreamReader>

#include "support/Files.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/PriceChartPage.h"
#include "ui/pages/RunChartPage.h"

using namespace Qt::StringLiterals;

namespace {

// A page with a figure drawn as a user draws it: the figure exported, a field
// typed first (or none) and the button that draws.
struct DrawnFigure {
    const char* page;
    const char* figure;
    const char* field;
    const char* value;
    const char* button;  // "": 行情图, whose bars come from a file
};

const DrawnFigure kDrawn[] = {
    {"波动法则", "rzgrpbx1", "rzdt1", "1234.56", "btn4"},
    {"矩阵", "rzgrpbx19", "", "", "btn29"},
    {"矩阵", "rzgrpbx19", "", "", "btn28"},
    {"江恩六角形", "rzgrpbx8", "", "", "btn19"},
    {"轮中轮", "rzgrpbx15", "", "", "btn26"},
    {"行情图", "candleChart", "", "", ""},
};

const char* const kFormats[] = {"png", "svg", "pdf"};

// Whether a pixel differs from white enough to be something painted.
bool painted(QRgb pixel) {
    return qRed(pixel) < 240 || qGreen(pixel) < 240 || qBlue(pixel) < 240;
}

// The bounding box of what is painted in `area` of the image.
QRect paintedBox(const QImage& image, const QRect& area) {
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (painted(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// The contents of the SVG's elements of one name.
QStringList elementTexts(const QByteArray& xml, const QString& name) {
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return texts;
}

// The page size of a PDF in points.
QSizeF pdfPageSize(const QByteArray& pdf) {
    const QRegularExpression box(uR"(/MediaBox \[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"_s);
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
    if (!match.hasMatch()) return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// The decompressed streams of a PDF, joined: its pages' drawing operators.
QByteArray pdfStreams(const QByteArray& pdf) {
    QByteArray joined;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        // Only a compressed stream is inflated; fonts and pictures stay as they are.
        const qsizetype dictionary = pdf.lastIndexOf("obj", at);
        const bool flate = pdf.mid(dictionary, at - dictionary).contains("/FlateDecode");
        qsizetype start = at + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf[start] == '\n')
            start += 1;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        // qUncompress wants the zlib data after a big-endian length hint.
        QByteArray data = pdf.mid(start, end - start);
        const quint32 hint = quint32(data.size()) * 16 + 1024;
        const char size[4] = {char(hint >> 24), char(hint >> 16), char(hint >> 8), char(hint)};
        joined += flate ? qUncompress(QByteArray(size, 4) + data) : data;
        at = end;
    }
    return joined;
}

class ExportedSheetTest : public PageTest {
protected:
    void draw(const DrawnFigure& drawn) {
        showPage(QString::fromUtf8(drawn.page));
        if (*drawn.field)
            typeInto(named(QString::fromUtf8(drawn.field)), QString::fromUtf8(drawn.value));
        if (*drawn.button) {
            messageBoxesDuring([&] { click(named<QPushButton>(QString::fromUtf8(drawn.button))); });
            // A figure's worker (the wheel's tooltips) finishes first, so the
            // figure grabbed is the one exported.
            runArmedWorkers(*page);
            return;
        }
        const QString bars = QDir::current().filePath(u"行情.csv"_s);
        QByteArray lines = "date,open,high,low,close,volume\r\n";
        for (int day = 1; day <= 28; ++day)
            lines += QByteArray("2024-02-") + (day < 10 ? "0" : "") + QByteArray::number(day) +
                     "," + QByteArray::number(100 + day) + "," + QByteArray::number(104 + day) +
                     "," + QByteArray::number(98 + day) + "," + QByteArray::number(102 + day) +
                     ",1000\r\n";
        writeFileBytes(bars, lines);
        auto* chartPage = qobject_cast<PriceChartPage*>(page);
        ASSERT_NE(chartPage, nullptr);
        fileDialogDuring(bars, [&] {
            messageBoxesDuring([&] {
                click(named<QPushButton>(u"loadPricesButton"_s));
                waitForSignal(chartPage, &PriceChartPage::loadFinished, chartPage->isLoading());
            });
        });
    }

    QString exportAs(const QString& name) {
        const QString path = QDir::current().filePath(name);
        fileDialogDuring(path, [&] { named<QAction>(u"exportFigureAction"_s)->trigger(); });
        return path;
    }
};

TEST_F(ExportedSheetTest, TheLegendLiesBelowTheFigureInEveryFormatAndIsNeverCut) {
    int exported = 0;
    for (const DrawnFigure& drawn : kDrawn) {
        draw(drawn);
        auto* figure = named<QWidget>(QString::fromUtf8(drawn.figure));
        const QRect figureRect(QPoint(), figure->size());
        for (const char* format : kFormats) {
            SCOPED_TRACE(std::string(drawn.page) + " " + drawn.button + " as " + format);
            const QImage shown = figure->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // A new name each time: an existing file would ask to be replaced.
            const QString path =
                exportAs(u"图%1.%2"_s.arg(++exported).arg(QString::fromLatin1(format)));
            const QByteArray bytes = readFileBytes(path);
            ASSERT_FALSE(bytes.isEmpty());
            QRect legend;
            QSize sheet;
            if (QByteArrayView(format) == "png") {
                QImage written;
                ASSERT_TRUE(written.loadFromData(bytes, "PNG"));
                written = written.convertToFormat(QImage::Format_RGB32);
                sheet = written.size();
                EXPECT_EQ(written.copy(figureRect), shown) << "the figure keeps its own pixels";
                legend = paintedBox(written, QRect(QPoint(0, figureRect.height()), sheet));
            } else if (QByteArrayView(format) == "svg") {
                // The legend is painted last, from its white box on: the texts
                // after that box are the legend, and each stands inside it.
                // Read from the file, not from a rendering: a renderer may
                // scale the sheet to the size it states in millimetres.
                const QRegularExpression boxPattern(
                    uR"re(<rect x="0" y="(\d+)" width="(\d+)" height="(\d+)"/>)re"_s);
                QRegularExpressionMatch boxMatch;
                const qsizetype from =
                    QString::fromUtf8(bytes).lastIndexOf(boxPattern, -1, &boxMatch);
                ASSERT_GE(from, 0) << "no legend box";
                const QRect box(0, boxMatch.captured(1).toInt(), boxMatch.captured(2).toInt(),
                                boxMatch.captured(3).toInt());
                EXPECT_GE(box.top(), figureRect.height()) << "the legend's box lies below";
                const QString afterBox = QString::fromUtf8(bytes).mid(from);
                const QRegularExpression textPattern(
                    uR"re(<text[^>]* x="([\d.]+)" y="([\d.]+)"[^>]*>([^<]*)</text>)re"_s);
                QString legendText;
                for (const QRegularExpressionMatch& text : textPattern.globalMatch(afterBox)) {
                    const QPointF baseline(text.captured(1).toDouble(),
                                           text.captured(2).toDouble());
                    EXPECT_TRUE(QRectF(box).contains(baseline))
                        << text.captured(3).toStdString() << " stands outside the legend";
                    legend |= QRect(baseline.toPoint(), QSize(1, 1));
                    legendText += text.captured(3);
                }
                const QStringList lines =
                    elementTexts(bytes, u"desc"_s).value(0).split(u'\n', Qt::SkipEmptyParts);
                ASSERT_GE(lines.size(), 2);
                EXPECT_EQ(legendText, lines.join(QString())) << "the legend, and nothing else";
                sheet = QSvgRenderer(bytes).viewBox().size();
            } else {
                // No renderer of PDF here: the page is the sheet, in points.
                const QSizeF page = pdfPageSize(bytes);
                EXPECT_GE(page.width(), figureRect.width() * 0.75 - 0.5);
                EXPECT_GT(page.height(), figureRect.height() * 0.75 + 20);
                continue;
            }
            EXPECT_GT(sheet.height(), figureRect.height()) << "the sheet grows by the legend";
            ASSERT_FALSE(legend.isEmpty()) << "a legend is painted";
            EXPECT_FALSE(legend.intersects(figureRect))
                << "the legend covers nothing of the figure";
            EXPECT_TRUE(QRect(QPoint(), sheet).adjusted(1, 1, -1, -1).contains(legend))
                << "the legend is never cut by the sheet's edge";
        }
    }
}

TEST_F(ExportedSheetTest, LegendsNameOnlyTheInputsOfWhatIsDrawn) {
    struct Case {
        const char* button;
        QStringList named;
        QStringList notNamed;
    };
    const Case cases[] = {
        {"btn29",
         {u"循环圈数："_s, u"起始点位："_s, u"步长："_s},
         {u"起始时间"_s, u"时间间隔"_s, u"单位"_s}},
        {"btn28",
         {u"循环圈数："_s, u"起始时间："_s, u"时间间隔："_s, u"单位："_s},
         {u"起始点位"_s, u"步长"_s}},
    };
    showPage(u"矩阵"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(named<QPushButton>(QString::fromUtf8(c.button)));
        const QByteArray svg = readFileBytes(exportAs(QString::fromUtf8(c.button) + u".svg"_s));
        const QString legend = elementTexts(svg, u"desc"_s).value(0);
        for (const QString& name : c.named)
            EXPECT_TRUE(legend.contains(name)) << name.toStdString();
        for (const QString& name : c.notNamed)
            EXPECT_FALSE(legend.contains(name)) << name.toStdString();
    }
}

TEST_F(ExportedSheetTest, VectorExportsKeepEveryPaintedNumberAsText) {
    struct Case {
        const char* page;
        const char* button;
        const char* surface;  // whose labels are the numbers; "": the run chart's cells
    };
    const Case cases[] = {
        {"江恩六角形", "btn19", "pb1"},
        {"轮中轮", "btn26", "pb2"},
        {"矩阵", "btn29", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        showPage(QString::fromUtf8(c.page));
        click(named<QPushButton>(QString::fromUtf8(c.button)));
        QMap<QString, int> wanted;
        if (*c.surface) {
            for (const FigureLabel& label :
                 named<FigureCanvas>(QString::fromUtf8(c.surface))->labels())
                if (!label.text.isEmpty()) ++wanted[label.text];
        } else {
            const RunChart& chart = qobject_cast<RunChartPage*>(page)->chart();
            for (std::int64_t n = 1; n <= chart.cellCount(); ++n)
                if (const QString text = chart.cellText(n).text; !text.isEmpty()) ++wanted[text];
        }
        ASSERT_FALSE(wanted.isEmpty());
        QMap<QString, int> found;
        const QByteArray svg = readFileBytes(exportAs(QString::fromUtf8(c.button) + u".svg"_s));
        for (const QString& text : elementTexts(svg, u"text"_s)) ++found[text.trimmed()];
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            EXPECT_GE(found.value(it.key()), it.value()) << it.key().toStdString();
        if (QByteArrayView(c.page) == "江恩六角形") {
            EXPECT_GE(found.value(u"216"_s), 1) << "the last number of 8 rings";
        }
        // In the PDF each number is a text operator of its own, mapped back to
        // its characters for searching.
        int numbers = 0;
        for (int count : wanted) numbers += count;
        const QByteArray pdf = readFileBytes(exportAs(QString::fromUtf8(c.button) + u".pdf"_s));
        const QByteArray operators = pdfStreams(pdf);
        EXPECT_GE(operators.count(" Tj") + operators.count("TJ"), numbers);
        EXPECT_TRUE(pdf.contains("/ToUnicode"));
    }
}

}  // namespace
