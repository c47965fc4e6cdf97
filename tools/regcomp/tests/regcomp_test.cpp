/*
 * Runs the built regcomp tool as a child process against stores in new directories and checks its
 * exit code, both output streams and the store file. sampleBuild writes a build folder whose
 * component list names sample libraries, and regcomp() runs the tool and collects what it printed.
 * One test covers a damaged or sound store under --build; the other holds the store's write lock
 * from SQLite and checks that the run stops at its first component.
 */
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Root of the build, where bin/regcomp and tests/lib are looked up.
QString buildDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")); }

struct Outcome {
    int exit = -1;
    QString out;
    QString err;
};

Outcome regcomp(const QStringList& args) {
    QProcess p;
    p.start(buildDir() + "/bin/regcomp", args);
    // On timeout the child is killed and a default Outcome is returned, whose exit of -1 fails
    // every exit check.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from writeFile, so the calling test carries on and
    // fails later.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString sampleLibrary(const char* name) { return buildDir() + "/tests/lib/lib" + name + ".so"; }

// A build folder whose list of components holds the sample libraries named.
QString sampleBuild(const QStringList& names = {"OrmletSample"}) {
    // Components are later read in file-name order, not in the order given here:
    // "OrmletPictureSample" sorts before "OrmletSample".
    const QString dir = testenv::freshDir("build");
    QDir().mkpath(dir + "/components");
    for (const QString& name : names)
        writeFile(dir + "/components/" + name + ".component",
                  "library " + QFile::encodeName(sampleLibrary(name.toUtf8().constData())) + "\n");
    return dir;
}

TEST(Regcomp, BuildingIntoADamagedStoreKeepsItAsideAndStartsANewOne) {
    struct Case {
        const char* what;
        bool damaged;
    };
    const std::vector<Case> cases{
        {"garbage bytes", true},
        {"a sound store", false},
    };
    const QString build = sampleBuild();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString store = testenv::freshDir("store") + "/registry.db";
        if (c.damaged) {
            // 500 repeats of the literal's bytes make a file that is not a valid store.
            writeFile(store, QByteArray("\x13\x37garbage\xff", 11).repeated(500));
        } else {
            // For a sound store, a first run builds a real one that the second run must leave as
            // it is.
            ASSERT_EQ(regcomp({"--store", store, "--build", build}).exit, 0);
        }
        // Kept to check that the .damaged file is a byte-for-byte copy of what was there.
        const QByteArray before = readFile(store);

        const Outcome r = regcomp({"--store", store, "--build", build});
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("registered ")) << r.out.toStdString();
        if (c.damaged) {
            EXPECT_TRUE(r.err.contains(store + " is corrupt")) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("kept as " + store + ".damaged")) << r.err.toStdString();
            EXPECT_EQ(readFile(store + ".damaged"), before);
        } else {
            EXPECT_EQ(r.err, "");
            EXPECT_FALSE(QFileInfo::exists(store + ".damaged"));
        }
        // A separate --list run proves the new store really holds the sample's class.
        const Outcome listed = regcomp({"--store", store, "--list"});
        EXPECT_EQ(listed.exit, 0) << listed.err.toStdString();
        EXPECT_TRUE(listed.out.contains("OrmletSample.Calc\t")) << listed.out.toStdString();
    }
}

// Another program keeps the store locked: the first component fails after a bounded wait, with the
// reason, and the others are not tried (each would wait again).
TEST(Regcomp, ALockedStoreStopsTheBuildAtTheFirstComponent) {
    const QString build = sampleBuild({"OrmletPictureSample", "OrmletSample"});
    const QString store = testenv::freshDir("store") + "/registry.db";
    ASSERT_EQ(regcomp({"--store", store, "--build", build}).exit, 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(store).constData(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock and holds it until the ROLLBACK below, so regcomp meets
    // a locked store.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const Outcome r = regcomp({"--store", store, "--unregister", "--build", build});
    // Released before the checks, so the --list run further down can read the store.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains(store + " is kept locked by another program")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Nothing more is registered.")) << r.err.toStdString();
    // Only the first component by name, OrmletPictureSample, is tried and named in the error.
    EXPECT_TRUE(r.err.contains(sampleLibrary("OrmletPictureSample"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(sampleLibrary("OrmletSample"))) << r.err.toStdString();
    // Empty output means no component was reported as unregistered.
    EXPECT_EQ(r.out, "");
    // Nothing was lost: both are still registered.
    const Outcome listed = regcomp({"--store", store, "--list"});
    EXPECT_TRUE(listed.out.contains("OrmletSample.Calc\t")) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains("OrmletPictureSample.")) << listed.out.toStdString();
}

} // namespace
