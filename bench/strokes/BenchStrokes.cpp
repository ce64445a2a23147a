// The line tools on the maximised hexagon of 30 rings: a stroke's release
// (which writes its undo snapshot), the capture of the figure into the
// picture (which writes test.bmp and the base snapshot) and a repaint of the
// drawn figure, labels included, with the window
// resized to a full-HD and a 4K screen. Times are the UI thread's; files a
// worker writes afterwards are waited for outside the timing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "core/files/ProgramFolder.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/HexagonPage.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

namespace {

class MaximisedHexagon {
public:
    explicit MaximisedHexagon(QSize screen) {
        QDir::setCurrent(m_folder.path());
        setProgramFolderOverride(m_folder.path());
        m_window = std::make_unique<TForm5>();
        m_window->show();
        auto* tabs = m_window->findChild<QTabWidget*>(QStringLiteral("rzpgcntrl1"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("江恩六角形")) tabs->setCurrentIndex(i);
        m_page = m_window->findChild<HexagonPage*>();
        // As maximised on a screen of that size: the offscreen screen is smaller.
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_window->resize(screen);
        QApplication::processEvents();
        m_page->se1->setValue(30);
    }

    // The figure drawn anew: the next tool command captures it.
    void drawFigure() {
        m_page->btn19->click();
        QApplication::processEvents();
    }
    void pressTool(const char* name) {
        m_window->findChild<QToolButton*>(QString::fromLatin1(name))->click();
    }
    void mouse(QEvent::Type type, QPoint at) {
        FigureCanvas* picture = m_page->img4;
        QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(picture, &event);
    }
    QSize surface() const { return m_page->pb1->size(); }
    // Paints the surface with the figure's lines and labels now.
    void repaintSurface() { m_page->pb1->repaint(); }
    // Lets the snapshot files written so far reach the disk.
    void settle() { QApplication::processEvents(); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TForm5> m_window;
    HexagonPage* m_page = nullptr;
};

void capture(benchmark::State& state) {
    MaximisedHexagon hexagon(QSize(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        hexagon.drawFigure();
        QElapsedTimer timer;
        timer.start();
        hexagon.pressTool("Line8");  // a line tool: the figure goes into the picture
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        hexagon.settle();
    }
    state.counters["surface_w"] = hexagon.surface().width();
}

void strokeRelease(benchmark::State& state) {
    MaximisedHexagon hexagon(QSize(int(state.range(0)), int(state.range(1))));
    hexagon.drawFigure();
    hexagon.pressTool("Line8");
    int row = 0;
    for (auto _ : state) {
        const QPoint from(20, 40 + row), to(400, 300 + row);
        row = (row + 7) % 200;
        hexagon.mouse(QEvent::MouseButtonPress, from);
        hexagon.mouse(QEvent::MouseMove, to);
        QElapsedTimer timer;
        timer.start();
        hexagon.mouse(QEvent::MouseButtonRelease, to);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        hexagon.settle();
    }
    state.counters["surface_w"] = hexagon.surface().width();
}

// A full repaint of the drawn figure on the surface, labels included.
void repaint(benchmark::State& state) {
    MaximisedHexagon hexagon(QSize(int(state.range(0)), int(state.range(1))));
    hexagon.drawFigure();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        hexagon.repaintSurface();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["surface_w"] = hexagon.surface().width();
}

void screens(benchmark::internal::Benchmark* bench) {
    bench->Args({1920, 1080})->Args({3840, 2160})->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(strokeRelease)->Apply(screens)->Iterations(40);
BENCHMARK(capture)->Apply(screens)->Iterations(20);
BENCHMARK(repaint)->Apply(screens)->Iterations(20);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
