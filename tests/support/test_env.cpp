/*
 * Builds, once per test program, a private temporary tree and points HOME, the XDG folders, TMPDIR
 * and ORMLET_REGISTRY into it, seeding the registry store from the file named by
 * ORMLET_TEST_REGISTRY_SEED when there is one. home() reads HOME back from the environment, so it
 * gives the private folder only after isolate() has run. freshDir() makes numbered folders under
 * it from one shared counter.
 */
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace testenv {
namespace {
// Owns the tree for the program's life, and being set marks isolate() as done; the QTemporaryDir
// removes the tree when it is destroyed at exit.
std::unique_ptr<QTemporaryDir> g_root;
// Never reset: the first default freshDir() gives <home>/dir-1, the next <home>/dir-2, whatever
// hints come between.
int g_counter = 0;

// The last argument 1 overwrites any value the shell had.
void setEnv(const char* name, const QString& value) {
    ::setenv(name, QDir::toNativeSeparators(value).toLocal8Bit().constData(), 1);
}
} // namespace

void isolate() {
    // A second call keeps the first tree and variables.
    if (g_root) return;
    // XXXXXX becomes a unique suffix, so each program gets its own tree.
    g_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ormlet-test-XXXXXX"));
    const QString root = g_root->path();
    for (const char* sub : {"home", "home/.config", "home/.local/share", "home/.cache", "tmp", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    setEnv("HOME", root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/home/.config"));
    setEnv("XDG_DATA_HOME", root + QStringLiteral("/home/.local/share"));
    setEnv("XDG_CACHE_HOME", root + QStringLiteral("/home/.cache"));
    setEnv("ORMLET_REGISTRY", root + QStringLiteral("/home/.config/zvek/registry.db"));
    setEnv("TMPDIR", root + QStringLiteral("/tmp"));
    // The build's components come registered: the store starts as a copy of the seed.
    const QString seed = QString::fromLocal8Bit(qgetenv("ORMLET_TEST_REGISTRY_SEED"));
    // Without a seed, or with a seed path that does not exist, ORMLET_REGISTRY still points here
    // but no store file is made.
    if (!seed.isEmpty() && QFile::exists(seed)) {
        const QString store = root + QStringLiteral("/home/.config/zvek/registry.db");
        QDir().mkpath(root + QStringLiteral("/home/.config/zvek"));
        QFile::copy(seed, store);
        if (QFile::exists(seed + QStringLiteral("-wal")))
            QFile::copy(seed + QStringLiteral("-wal"), store + QStringLiteral("-wal"));
        // The copy is left readable and writable by its owner alone, so tests can write to the
        // store.
        QFile(store).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString home() { return QString::fromLocal8Bit(qgetenv("HOME")); }

QString freshDir(const QString& hint) {
    // With hint "db" as the fourth call overall this gives <home>/db-4.
    const QString path = home() + QStringLiteral("/%1-%2").arg(hint).arg(++g_counter);
    QDir().mkpath(path);
    return path;
}

} // namespace testenv
