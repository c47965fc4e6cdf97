// The character map window: redrawing the whole grid (224 glyphs) in both row modes at the
// designed size and in a large window, a whole resize, and one pointer move over the grid
// (hover frame, hover label, keystroke and name in the status bar), with and without the magnifier.
#include "bench_display.h"

#include "frmOrmlet.h"
#include "globals.h"

#include <plat/ui/picturebox.h>
#include <plat/ui/units.h>

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

frmOrmlet* g_window = nullptr;

void sizeClient(int width, int height) {
    const QSize frame = g_window->size() - g_window->client()->size();
    g_window->resize(frame + QSize(width, height));
    QApplication::processEvents();
}

// range(0): 1 seven rows, 0 fourteen; range(1): client width in pixels.
void BM_DrawCharGrid(benchmark::State& state) {
    g_window->mSevenRows = uint8_t(state.range(0));
    g_window->SetGridScale();
    sizeClient(int(state.range(1)), int(state.range(1) * 281 / 647));
    for (auto _ : state) g_window->DrawCharGrid();
    state.SetItemsProcessed(state.iterations() * 224);
}
BENCHMARK(BM_DrawCharGrid)
    ->Args({1, 647})
    ->Args({0, 647})
    ->Args({1, 1800})
    ->Args({0, 1800})
    ->Unit(benchmark::kMillisecond);

// The resize handler: layout, settings written and read, redraw, re-selection.
void BM_Resize(benchmark::State& state) {
    g_window->mSevenRows = 1;
    g_window->SetGridScale();
    sizeClient(1000, 450);
    for (auto _ : state) g_window->Form_Resize();
}
BENCHMARK(BM_Resize)->Unit(benchmark::kMillisecond);

// One pointer move to the next cell; range(0): the buttons held (0 none, 2 right: magnifier).
void BM_HoverMove(benchmark::State& state) {
    g_window->mSevenRows = 1;
    g_window->SetGridScale();
    sizeClient(1000, 450);
    const int button = int(state.range(0));
    if (button == 2) g_window->picMap_MouseDown(2, 0, 0.5, 0.5);
    int cell = 0;
    for (auto _ : state) {
        g_window->picMap_MouseMove(button, 0, (cell % 32) + 0.5, (cell / 32) + 0.5);
        cell = (cell + 1) % 224;
    }
    if (button == 2) g_window->picMap_MouseUp(2, 0, 0, 0);
}
BENCHMARK(BM_HoverMove)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!prepareBenchDisplay(argc, argv)) return 1;
    QApplication app(argc, argv);
    plat::ui::setPixelsPerInch(96);
    gAppName = QStringLiteral("Ormlet");
    gIniPath = QDir::temp().filePath(QStringLiteral("ormlet-window-bench.ini"));
    auto window = std::make_unique<frmOrmlet>();
    g_window = window.get();
    window->show();
    QApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    QFile::remove(gIniPath);
    return 0;
}
