// ErrInput's paste check on a long text of rejected characters, with the system's own sound
// service (an audio server or none, as the machine has): the error sound, played once for the
// paste, must not make the check's time grow with the rejected characters.
#include "bench_display.h"

#include <Vintrel/ErrInput.h>

#include <plat/ui/units.h>

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

Vintrel::ErrInput* g_control = nullptr;

// range(0): characters pasted, all rejected; range(1): 1 with the error sound, 0 without.
void BM_InvalidPaste(benchmark::State& state) {
    g_control->setBeepOnInvalid(state.range(1) ? plat::kTrue : plat::kFalse);
    const QString text(qsizetype(state.range(0)), u'x');
    for (auto _ : state) {
        QString pasted = text;
        int32_t set = Vintrel::eiNumbersOnly;
        benchmark::DoNotOptimize(g_control->PastedInvalidChar(pasted, set));
        g_control->ClearErrInfo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InvalidPaste)->Args({100000, 1})->Args({100000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!prepareBenchDisplay(argc, argv)) return 1;
    QApplication app(argc, argv);
    plat::ui::setPixelsPerInch(96);
    QWidget form;
    auto control = std::make_shared<Vintrel::ErrInput>();
    control->surface()->setParent(&form);
    control->initNew();
    g_control = control.get();
    form.show();
    QApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_control = nullptr;
    return 0;
}
