/*
 * Runs each export path of a figure against a table of pages: the saved PNG, SVG and PDF, the
 * printed page and the clipboard image. Each parameterised test first opens its row's page, then
 * drives the page's own actions through a scripted file dialog and reads the written file back.
 * The expected legend is rebuilt from what the row's control shows, so it must be taken while that
 * page is open. Two small scanners read page count and title straight from the PDF bytes, and a
 * last test checks how a file name maps to a format.
 */
#include "ui/canvas/FigureExport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QXmlStreamReader>

#include "support/Files.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"

using namespace Qt::StringLiterals;

namespace {

// The pages with a figure or chart, the widget exported, and an input the
// legend names with the value its control shows.
struct FigureRow {
    const char* page;
    const char* figure;
    const char* inputName;
    const char* inputControl;
    const char* labelText;  // a label over the figure, kept as text in SVG; "": none
};

const FigureRow kFigures[] = {
    {"波动法则", "rzgrpbx1", "低点价格", "rzdt1", "12.5"},
    {"周期理论", "rzgrpbx7", "循环单位", "cbb1", "154.3°"},
    {"矩阵", "rzgrpbx19", "循环圈数", "se5", ""},
    {"江恩六角形", "rzgrpbx8", "循环圈数", "se1", ""},
    {"轮中轮", "rzgrpbx15", "起始点位", "se7", ""},
    {"九方图", "sqWheelBox", "基点价格", "sqPrice", ""},
    {"行情图", "candleChart", "行情文件", "pricesFile", ""},
};

class FigureExportTest : public PageTest, public testing::WithParamInterface<FigureRow> {
protected:
    void SetUp() override { showPage(QString::fromUtf8(GetParam().page)); }

    QWidget* figure() { return named<QWidget>(QString::fromUtf8(GetParam().figure)); }

    // Returns the path typed into the dialog, not the one written: for a name without an extension
    // the two differ.
    QString exportAs(const QString& name) {
        const QString path = QDir::current().filePath(name);
        const QStringList dialog =
            fileDialogDuring(path, [&] { named<QAction>(u"exportFigureAction"_s)->trigger(); });
        // value(0) is an empty string when no dialog opened, so that case fails the check instead
        // of indexing out of range.
        EXPECT_EQ(dialog.value(0), u"figureSaveDialog"_s);
        return path;
    }

    // The title line comes first, and the print test relies on that order. For the first row the
    // lines are "玄枢策 · 波动法则" and "低点价格：" followed by the text its control shows.
    QStringList expectedLegend() {
        const QWidget* input = named<QWidget>(QString::fromUtf8(GetParam().inputControl));
        return {u"玄枢策 · "_s + QString::fromUtf8(GetParam().page),
                QString::fromUtf8(GetParam().inputName) + u"："_s + shownInput(input)};
    }
};

// Counts page objects by searching the raw bytes. "/Type /Page" has 11 characters and is also the
// start of the page tree's "/Type /Pages", so a twelfth character "s" rules a match out.
int pageCount(const QByteArray& pdf) {
    int count = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at, 12) != "/Type /Pages") ++count;
    return count;
}

// The document title of a PDF file, its escapes undone, as text.
QString pdfTitle(const QByteArray& pdf) {
    qsizetype at = pdf.indexOf("/Title (");
    if (at < 0) return QString();
    QByteArray bytes;
    // The 8 skips "/Title (" itself. A backslash is dropped and the byte after it kept as it is,
    // so an escaped ")" does not end the title early.
    for (at += 8; at < pdf.size() && pdf[at] != ')'; ++at) {
        if (pdf[at] == '\\') ++at;
        bytes += pdf[at];
    }
    if (!bytes.startsWith("\xFE\xFF")) return QString::fromLatin1(bytes);
    QString text;
    // Starts past the two-byte order mark and joins big-endian pairs: 56 FE becomes U+56FE, "图".
    // Without the uchar casts a signed FE would extend its sign over the high byte.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1])));
    return text;
}

TEST_P(FigureExportTest, PngHasTheFigureAsShownWithItsLegendBelow) {
    const QString path = exportAs(u"图.png"_s);
    QImage written;
    ASSERT_TRUE(written.load(path));
    const QSize figureSize = figure()->size();
    EXPECT_GE(written.width(), figureSize.width());
    EXPECT_GT(written.height(), figureSize.height()) << "the sheet grows by the legend";
    // QImage's comparison also takes the pixel format into account, so the grab is converted to
    // the format of the loaded file first.
    const QImage shown = figure()->grab().toImage().convertToFormat(written.format());
    EXPECT_EQ(written.copy(QRect(QPoint(), figureSize)), shown) << "every pixel of the figure";
    const QRect below(0, figureSize.height(), written.width(),
                      written.height() - figureSize.height());
    const QImage legend = written.copy(below);
    // A white sheet of the same size and format as the strip, so that only painted pixels can make
    // the two differ.
    QImage blank(legend.size(), legend.format());
    blank.fill(Qt::white);
    EXPECT_NE(legend, blank) << "the legend is painted below";
}

TEST_P(FigureExportTest, SvgIsWellFormedAndKeepsTheLegendAsText) {
    // The upper-case extension also checks that the format is chosen whatever the case.
    const QString path = exportAs(u"图.SVG"_s);
    const QString xml = QString::fromUtf8(readFileBytes(path));
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The lines are escaped before the search because the file holds them as XML text.
    for (const QString& line : expectedLegend())
        EXPECT_TRUE(xml.contains(line.toHtmlEscaped())) << line.toStdString();
    const QString label = QString::fromUtf8(GetParam().labelText);
    if (!label.isEmpty()) {
        // The angle brackets require the label to be the whole text of one element, not split into
        // pieces or drawn as outlines.
        EXPECT_TRUE(xml.contains(u'>' + label + u'<')) << "the label " << label.toStdString();
    }
}

TEST_P(FigureExportTest, PdfHasOnePageAndCarriesTheLegend) {
    const QByteArray pdf = readFileBytes(exportAs(u"图.pdf"_s));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pageCount(pdf), 1);
    const QString title = pdfTitle(pdf);
    for (const QString& line : expectedLegend())
        EXPECT_TRUE(title.contains(line)) << title.toStdString() << " lacks " << line.toStdString();
}

TEST_P(FigureExportTest, ANameWithoutExtensionTakesTheChosenFilter) {
    exportAs(u"图"_s);
    QImage written;
    // Naming the format makes the load fail if the file has the right name but other contents.
    EXPECT_TRUE(written.load(QDir::current().filePath(u"图.png"_s), "PNG"));
}

TEST_P(FigureExportTest, PrintsToOnePageFittedWithTheLegend) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = QDir::current().filePath(u"printed.pdf"_s);
    printer.setOutputFileName(path);
    // Called directly, so no print dialog opens. The file is read while the printer still exists,
    // so painting must have ended when this returns.
    printFigure(figure(), expectedLegend(), printer);
    const QByteArray pdf = readFileBytes(path);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pageCount(pdf), 1);
    EXPECT_TRUE(pdfTitle(pdf).startsWith(expectedLegend().constFirst()));
    auto* print = named<QAction>(u"printAction"_s);
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(print->parent(), page);
}

TEST_P(FigureExportTest, CtrlCCopiesTheFigureAsShown) {
    // Emptied first so that an image left by an earlier row cannot satisfy the check.
    QApplication::clipboard()->clear();
    window.activateWindow();
    // Qt delivers shortcuts only in the active window, so the key press has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    // Equal sizes mean the copy has no legend strip, unlike the PNG file.
    EXPECT_EQ(copied.size(), figure()->size());
}

// Tests are named by row index because googletest allows only ASCII letters, digits and
// underscores there, which the page names are not.
INSTANTIATE_TEST_SUITE_P(Pages, FigureExportTest, testing::ValuesIn(kFigures),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(FigureFormat, ComesFromTheExtensionInAnyCase) {
    EXPECT_EQ(figureFormatOf(u"a.png"_s), FigureFormat::Png);
    EXPECT_EQ(figureFormatOf(u"a.b.SVG"_s), FigureFormat::Svg);
    EXPECT_EQ(figureFormatOf(u"/x/y.Pdf"_s), FigureFormat::Pdf);
    EXPECT_EQ(figureFormatOf(u"a.bmp"_s), std::nullopt);
    EXPECT_EQ(figureFormatOf(u"png"_s), std::nullopt);
}

}  // namespace
