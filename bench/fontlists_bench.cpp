// Filling the font lists with 1,000 families installed beside the machine's fonts: all fonts and
// symbol fonts into the font-set list (with the character-set cache as a start finds it, again in
// the same run, and with no cache, as a first start or the program before the cache had it), and
// the 100 favourites.
//
//   bench_fontlists        (makes the families in build/bench/font-families-1000 when missing)
#include "bench_display.h"

#include "favoriteFonts.h"
#include "globals.h"
#include "modSect.h"
#include "sprFnts.h"

#include <plat/fonts/fonts.h>
#include <plat/ui/combobox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kFamilies = 1000;
QTemporaryDir* g_work = nullptr;

QString cacheFile() { return g_work->filePath(QStringLiteral("font-charsets")); }

// The window's font-set list: sorted.
struct FontSetList : plat::ui::ComboBox {
    FontSetList() { setSorted(true); }
};

// Each fill as the first of a start: the process's listing is dropped and the cache file read.
void fill(benchmark::State& state, bool all) {
    FontSetList list;
    gAllFonts = all;
    sprFnts::FillFontList(&list, sprFnts::kComboBox, 0); // the cache file as an earlier run left it
    for (auto _ : state) {
        state.PauseTiming();
        plat::fonts::setCharsetCacheFile(cacheFile());
        state.ResumeTiming();
        sprFnts::FillFontList(&list, sprFnts::kComboBox, 0);
    }
    state.counters["entries"] = list.entryCount();
}

void BM_FillAllFonts(benchmark::State& state) { fill(state, true); }
BENCHMARK(BM_FillAllFonts)->Unit(benchmark::kMillisecond);

void BM_FillSymbolFonts(benchmark::State& state) { fill(state, false); }
BENCHMARK(BM_FillSymbolFonts)->Unit(benchmark::kMillisecond);

// A fill after the first in the same run (the start fills the list once for each saved font set).
void BM_FillAllFontsAgain(benchmark::State& state) {
    FontSetList list;
    gAllFonts = true;
    for (auto _ : state) sprFnts::FillFontList(&list, sprFnts::kComboBox, 0);
    state.counters["entries"] = list.entryCount();
}
BENCHMARK(BM_FillAllFontsAgain)->Unit(benchmark::kMillisecond);

// Every fill without the cache file: each face's tables read from its file.
void BM_FillAllFontsWithoutCache(benchmark::State& state) {
    FontSetList list;
    gAllFonts = true;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plat::fonts::setCharsetCacheFile(g_work->filePath(QStringLiteral("fresh-%1/font-charsets").arg(round++)));
        state.ResumeTiming();
        sprFnts::FillFontList(&list, sprFnts::kComboBox, 0);
    }
    plat::fonts::setCharsetCacheFile(cacheFile());
    state.counters["entries"] = list.entryCount();
}
BENCHMARK(BM_FillAllFontsWithoutCache)->Unit(benchmark::kMillisecond);

// The favourites list from the settings file, all 100 keys holding a family.
void BM_LoadFavorites(benchmark::State& state) {
    plat::ui::ComboBox favorites;
    favorites.setSorted(true);
    for (auto _ : state) {
        favorites.clear();
        LoadSaveFavoriteFonts(favorites, 1);
    }
    state.counters["entries"] = favorites.entryCount();
}
BENCHMARK(BM_LoadFavorites)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir work;
    g_work = &work;
    const QString families = QStringLiteral(ORMLET_BUILD_DIR "/bench/font-families-%1").arg(kFamilies);
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(ORMLET_SOURCE_DIR "/bench/make_font_families.py"), families,
                           QString::number(kFamilies)}) != 0) {
        std::fprintf(stderr, "bench_fontlists: cannot make the font families\n");
        return 1;
    }
    const QString config = work.filePath(QStringLiteral("fonts.conf"));
    QFile conf(config);
    if (!conf.open(QIODevice::WriteOnly)) return 1;
    conf.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\"><fontconfig>"
               "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include><dir>" +
               QFile::encodeName(families) + "</dir><cachedir>" + QFile::encodeName(work.filePath("fc")) +
               "</cachedir></fontconfig>");
    conf.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    if (!prepareBenchDisplay(argc, argv)) return 1;
    QApplication app(argc, argv);
    plat::fonts::setCharsetCacheFile(cacheFile());

    gAppName = QStringLiteral("Ormlet");
    gIniPath = work.filePath(QStringLiteral("Ormlet.ini"));
    for (int i = 1; i <= kMaxFavoriteFonts; ++i)
        WriteIni(FavoritesSection(), FavoriteKey(i),
                 QStringLiteral("Bench Family %1").arg(i * 7, 4, 10, QLatin1Char('0')), gIniPath);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
