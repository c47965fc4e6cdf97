// Runs a fuzz target's seed corpus as an ordinary test: every seed, every prefix of it and
// every single-byte flip of it must go through the target without a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const QByteArray& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
}

TEST(FuzzCorpus, EverySeedItsPrefixesAndByteFlipsRun) {
    const QDir corpus(QStringLiteral(ORMLET_FUZZ_CORPUS));
    const QStringList seeds = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(seeds.isEmpty()) << ORMLET_FUZZ_CORPUS;
    run({});
    for (const QString& name : seeds) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        for (qsizetype n = 0; n <= seed.size(); ++n) run(seed.left(n));
        for (qsizetype i = 0; i < seed.size(); ++i) {
            for (char flip : {'\x01', '\x80', '\xFF'}) {
                QByteArray mutant = seed;
                mutant[i] = static_cast<char>(mutant[i] ^ flip);
                run(mutant);
            }
        }
    }
}

} // namespace
