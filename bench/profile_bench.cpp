// INI reads and writes on a settings file of 100 keys, the size of the main program's, and the
// reading of a large file.
#include <plat/profile/profile.h>

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kKeys = 100;

// Each benchmark builds its own file before its loop, so this setup is not timed; dir is declared
// before path, so its directory exists when path is initialized, and both go when the struct is
// destroyed. The constructor writes OrmSetting0 to OrmSetting99, key i holding "value number i".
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
        // i++ % kKeys cycles through all 100 keys, one per iteration, so no single key is read
        // over and over.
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
        // NotThere is never written, so every call measures a lookup of a key the section lacks.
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
        // A null key and a null default with a 32767-character limit, well above the 1,190
        // characters of the 100 key names together.
        plat::getPrivateProfileString(QStringLiteral("Ormlet"), QString(), QString(), returned, 32767, file.path);
        benchmark::DoNotOptimize(returned);
    }
}
BENCHMARK(BM_ListKeys);

void BM_WriteChangedValue(benchmark::State& state) {
    SettingsFile file;
    int i = 0;
    for (auto _ : state) {
        // Key i % 100 gets i, which differs from what it held: the first round replaces "value
        // number k", later rounds replace i - 100. So every call changes the file, and real time
        // also counts the waits on the file system.
        plat::writePrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting%1").arg(i % kKeys),
                                        QString::number(i), file.path);
        ++i;
    }
}
BENCHMARK(BM_WriteChangedValue)->UseRealTime();

void BM_WriteSameValue(benchmark::State& state) {
    SettingsFile file;
    for (auto _ : state) {
        // Key 7 already holds exactly this text, so this measures a write that changes nothing.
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
        // Alternating a and b changes the 1,048,576-character value at every call.
        plat::writePrivateProfileString(QStringLiteral("Data"), QStringLiteral("blob"), i++ % 2 ? a : b, file.path);
    }
}
BENCHMARK(BM_WriteLargeValue)->UseRealTime();

// A large file read again after it changed, with each kind of line end: lone CRs (old Mac
// editors) must cost what LF and CR LF do.
constexpr int kLargeKeys = 100'000;

void BM_ReadChangedLargeFile(benchmark::State& state) {
    struct LineEnd {
        const char* name;
        const char* bytes;
    };
    static constexpr LineEnd kLineEnds[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};
    // DenseRange(0, 2) gives range(0) the values 0, 1 and 2: LF, CRLF and CR.
    const LineEnd& eol = kLineEnds[state.range(0)];
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Large.ini");
    QByteArray bytes = QByteArray("[Ormlet]") + eol.bytes;
    for (int i = 0; i < kLargeKeys; ++i)
        bytes += "OrmSetting" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + eol.bytes;
    QFile file(path);
    // A file not written in full ends the benchmark with an error instead of timing a short file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return state.SkipWithError("write");
    file.close();
    const QByteArray name = QFile::encodeName(path);
    QString returned;
    // Once before: the first parse of the program pays for growing its heap.
    plat::getPrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting0"), QString(), returned, 255,
                                  path);
    // Seconds since the epoch, one more in each iteration; UTIME_OMIT leaves the access time as it
    // is.
    time_t modified = 1'000'000'000;
    for (auto _ : state) {
        // Another modification time: the file is read and parsed again.
        const timespec times[2] = {{0, UTIME_OMIT}, {modified++, 0}};
        ::utimensat(AT_FDCWD, name.constData(), times, 0);
        // The last key, OrmSetting99999, is on the last line of the file.
        plat::getPrivateProfileString(QStringLiteral("Ormlet"), QStringLiteral("OrmSetting%1").arg(kLargeKeys - 1),
                                      QStringLiteral("0"), returned, 255, path);
        benchmark::DoNotOptimize(returned);
    }
    state.SetLabel(eol.name);
}
BENCHMARK(BM_ReadChangedLargeFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
