// Closing the main window with a large settings file (1 MB: the main section and many other
// hosts' sections): every setting of the closing written, which must stay well under half a second.
#include "bench_display.h"

#include "frmOrmlet.h"
#include "globals.h"
#include "modMStart.h"

#include <plat/ui/fakes.h>
#include <plat/ui/units.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString g_ini;

// Sections of other hosts after Ormlet's own, as many as make the file about `bytes` long.
QByteArray largeSettings(qsizetype bytes) {
    QByteArray text = "[Ormlet]\nOrmFontNameIndex0=Courier New\n\n";
    for (int host = 0; text.size() < bytes; ++host) {
        text += "[Host " + QByteArray::number(host) + "]\n";
        for (int key = 0; key < 40; ++key)
            text += "Setting" + QByteArray::number(key) + '=' + QByteArray::number(host * 1000 + key) + '\n';
        text += '\n';
    }
    return text;
}

void BM_CloseWithLargeSettings(benchmark::State& state) {
    const QByteArray settings = largeSettings(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile f(g_ini);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(settings);
        }
        gAppName = QStringLiteral("Ormlet");
        gIniPath = g_ini;
        auto window = std::make_unique<frmOrmlet>();
        window->show();
        QApplication::processEvents();
        state.ResumeTiming();
        window->close();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * settings.size());
}
BENCHMARK(BM_CloseWithLargeSettings)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (!prepareBenchDisplay(argc, argv)) return 1;
    QApplication app(argc, argv);
    plat::ui::setPixelsPerInch(96);
    // No version question and no message box: nothing but the window and its settings.
    SetStartMode(StartMode::Automation);
    plat::ui::FakeMessageBoxes boxes;
    g_ini = QDir::temp().filePath(QStringLiteral("ormlet-closing-bench.ini"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(g_ini);
    return 0;
}
