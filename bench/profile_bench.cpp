// INI reads and writes on a settings file of 100 keys, the size of the main program's.
#include <plat/profile/profile.h>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kKeys = 100;

struct SettingsFile {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/Ormlet.ini");
    SettingsFile() {
        for (int i = 0; i < kKeys; ++i) {
            plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting%1").arg(i),
                                            QStringLiteral("value number %1").arg(i), path);
        }
    }
};

void BM_ReadValue(benchmark::State& state) {
    SettingsFile file;
    QString returned;
    int i = 0;
    for (auto _ : state) {
        plat::getPrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting%1").arg(i++ % kKeys),
                                      QStringLiteral("0"), returned, 255, file.path);
        benchmark::DoNotOptimize(returned);
    }
}
BENCHMARK(BM_ReadValue);

void BM_ReadMissingKey(benchmark::State& state) {
    SettingsFile file;
    QString returned;
    for (auto _ : state) {
        plat::getPrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("NotThere"), QStringLiteral("0"),
                                      returned, 255, file.path);
        benchmark::DoNotOptimize(returned);
    }
}
BENCHMARK(BM_ReadMissingKey);

void BM_ListKeys(benchmark::State& state) {
    SettingsFile file;
    QString returned;
    for (auto _ : state) {
        plat::getPrivateProfileString(QStringLiteral("Ormlet"), QString(), QString(), returned, 32767, file.path);
        benchmark::DoNotOptimize(returned);
    }
}
BENCHMARK(BM_ListKeys);

void BM_WriteChangedValue(benchmark::State& state) {
    SettingsFile file;
    int i = 0;
    for (auto _ : state) {
        plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting%1").arg(i % kKeys),
                                        QString::number(i), file.path);
        ++i;
    }
}
BENCHMARK(BM_WriteChangedValue)->UseRealTime();

void BM_WriteSameValue(benchmark::State& state) {
    SettingsFile file;
    for (auto _ : state) {
        plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting7"),
                                        QStringLiteral("value number 7"), file.path);
    }
}
BENCHMARK(BM_WriteSameValue)->UseRealTime();

// The crash test's writer: one key holding a megabyte.
void BM_WriteLargeValue(benchmark::State& state) {
    SettingsFile file;
    const QString a(1 << 20, u'a'), b(1 << 20, u'b');
    int i = 0;
    for (auto _ : state) {
        plat::writePrivateProfileString(QStringLiteral("Data"), QStringLiteral("blob"), i++ % 2 ? a : b, file.path);
    }
}
BENCHMARK(BM_WriteLargeValue)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
