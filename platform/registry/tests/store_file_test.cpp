#include <plat/registry/registry.h>

#include "child_test.h"
#include "test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat::reg;

namespace {

QString freshStore() { return testenv::freshDir("store") + "/registry.db"; }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Not a database at all: what a disk error or another program may leave.
QByteArray garbage() { return QByteArray("\x13\x37garbage\xff", 11).repeated(500); }

// A store holding one value, closed again (its journal written back into the file).
void makeStore(const QString& path) {
    useStore(path);
    ASSERT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", "kept"), ERROR_SUCCESS);
    useStore(QString());
    ASSERT_FALSE(QFileInfo::exists(path + "-wal"));
}

// Writes `value` as the store's Name so that it stays in the journal, beside the index, as a
// program that ended without closing the store leaves it: a reader keeps the journal from being
// written back into the file while the store is closed, and then closes without doing so itself.
void leaveInJournal(const QString& path, const char* value) {
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    useStore(path);
    ASSERT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", value), ERROR_SUCCESS);
    useStore(QString());
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_close(reader), SQLITE_OK);
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
    ASSERT_TRUE(QFileInfo::exists(path + "-shm"));
    // The file alone still holds the value before.
    const QString alone = testenv::freshDir("alone") + "/registry.db";
    ASSERT_TRUE(QFile::copy(path, alone));
    useStore(alone);
    ASSERT_NE(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), value);
    useStore(QString());
}

// Writes a 32-bit big-endian number into the file's header.
void patchHeader(const QString& path, int offset, uint32_t value) {
    QByteArray bytes = readFile(path);
    ASSERT_GT(bytes.size(), offset + 4);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = char(value >> (24 - 8 * i));
    writeFile(path, bytes);
}
constexpr int kUserVersionOffset = 60;
constexpr int kApplicationIdOffset = 68;

// Whatever is wrong with the file, every call answers an error code and storeError() says why.
TEST(StoreFile, BadFilesGiveAClearErrorNotACrash) {
    struct Case {
        const char* what;
        QByteArray content;
        LONG expect;
        const char* message;
    };
    QByteArray damaged("SQLite format 3\0", 16);
    damaged += QByteArray(4080, '\xA5');
    const std::vector<Case> cases{
        {"text file", QByteArray("this is not a database, just text\n").repeated(200), ERROR_BADDB, "corrupt"},
        {"damaged header", damaged, ERROR_BADDB, "corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = freshStore();
        writeFile(path, c.content);
        useStore(path);
        HKEY k = 0;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &k), c.expect);
        EXPECT_EQ(k, 0u);
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &k), c.expect);
        EXPECT_TRUE(getText(HKEY_CLASSES_ROOT, "X", "").isNull());
        EXPECT_TRUE(storeError().contains(path)) << storeError().toStdString();
        EXPECT_TRUE(storeError().contains(c.message)) << storeError().toStdString();
        // The user's file is left as it was, for them to look at.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.content);
    }
}

TEST(StoreFile, AStoreOfANewerVersionIsRefusedAndLeftAsItIs) {
    const QString path = freshStore();
    makeStore(path);
    patchHeader(path, kUserVersionOffset, 2);
    const QByteArray before = readFile(path);
    useStore(path);
    HKEY k = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\zvek", 0, KEY_READ, &k), ERROR_BADDB);
    EXPECT_TRUE(storeError().contains(path)) << storeError().toStdString();
    EXPECT_TRUE(storeError().contains("newer version")) << storeError().toStdString();
    EXPECT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", "changed"), ERROR_BADDB);
    useStore(QString());
    EXPECT_EQ(readFile(path), before);
}

TEST(StoreFile, AnotherProgramsDatabaseIsNotTakenForAStore) {
    const QString path = freshStore();
    {
        // A valid SQLite file of some other program.
        useStore(path);
        ASSERT_EQ(setText(HKEY_CURRENT_USER, "K", "", "v"), ERROR_SUCCESS);
        useStore(QString());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // The application id lives at offset 68 of the header.
    bytes[68] = 0;
    bytes[69] = 0;
    bytes[70] = 0;
    bytes[71] = 1;
    f.seek(0);
    f.write(bytes);
    f.close();
    useStore(path);
    HKEY k;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "K", 0, KEY_READ, &k), ERROR_BADDB);
    EXPECT_TRUE(storeError().contains("not a registry store")) << storeError().toStdString();
}

TEST(StoreFile, AnUnreachableFolderIsAnIoFailure) {
    const QString dir = testenv::freshDir("ro");
    writeFile(dir + "/blocker", "x");
    useStore(dir + "/blocker/registry.db"); // its folder would have to be a file
    HKEY k;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, KEY_ALL_ACCESS, &k), ERROR_REGISTRY_IO_FAILED);
    EXPECT_FALSE(storeError().isEmpty());
}

TEST(StoreFile, AStoreSurvivesReopening) {
    const QString path = freshStore();
    useStore(path);
    ASSERT_EQ(setText(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{1}", "", "kept"), ERROR_SUCCESS);
    useStore(QString());
    useStore(path);
    EXPECT_EQ(getText(HKEY_CLASSES_ROOT, "clsid\\{1}", ""), "kept");
}

// Puts a damaged file aside for a new store, and nothing else.
TEST(StoreFile, ADamagedStoreIsRenewedAndKeptAside) {
    enum class Kind { Sound, Garbage, GarbageAsideTaken, DamagedPages, Newer, Foreign };
    struct Case {
        const char* what;
        Kind kind;
        LONG result;
        const char* keptSuffix; // nullptr: nothing is moved
        const char* message;    // in storeError() after the call
    };
    const std::vector<Case> cases{
        {"a sound store stays", Kind::Sound, ERROR_SUCCESS, nullptr, nullptr},
        {"garbage bytes", Kind::Garbage, ERROR_SUCCESS, ".damaged", "corrupt"},
        {"garbage, with an older damaged file beside it", Kind::GarbageAsideTaken, ERROR_SUCCESS, ".damaged.2",
         "corrupt"},
        {"damaged pages behind a sound header", Kind::DamagedPages, ERROR_SUCCESS, ".damaged", "corrupt"},
        {"a newer version's store stays", Kind::Newer, ERROR_BADDB, nullptr, "newer version"},
        {"another program's database stays", Kind::Foreign, ERROR_BADDB, nullptr, "not a registry store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = freshStore();
        switch (c.kind) {
        case Kind::Sound: makeStore(path); break;
        case Kind::GarbageAsideTaken: writeFile(path + ".damaged", "older"); [[fallthrough]];
        case Kind::Garbage: writeFile(path, garbage()); break;
        case Kind::DamagedPages: {
            useStore(path);
            for (int i = 0; i < 400; ++i)
                ASSERT_EQ(setText(HKEY_CURRENT_USER, QString("Many\\k%1").arg(i), "v", QString(40, 'x')),
                          ERROR_SUCCESS);
            useStore(QString());
            QByteArray bytes = readFile(path);
            ASSERT_GT(bytes.size(), 6 * 4096);
            bytes.replace(2 * 4096, 3 * 4096, QByteArray(3 * 4096, '\xA5'));
            writeFile(path, bytes);
            break;
        }
        case Kind::Newer:
            makeStore(path);
            patchHeader(path, kUserVersionOffset, 2);
            break;
        case Kind::Foreign:
            makeStore(path);
            patchHeader(path, kApplicationIdOffset, 1);
            break;
        }
        const QByteArray before = readFile(path);
        useStore(path);
        QString keptAs = "stale";
        EXPECT_EQ(renewDamagedStore(&keptAs), c.result);
        if (c.message) {
            EXPECT_TRUE(storeError().contains(c.message)) << storeError().toStdString();
            EXPECT_TRUE(storeError().contains(path)) << storeError().toStdString();
        }
        if (!c.keptSuffix) {
            EXPECT_EQ(keptAs, QString());
            EXPECT_EQ(readFile(path), before);
            if (c.kind == Kind::Sound) {
                EXPECT_EQ(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), "kept");
            }
        } else {
            EXPECT_EQ(keptAs, path + c.keptSuffix);
            EXPECT_EQ(readFile(keptAs), before);
            // The new store is usable at once.
            EXPECT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", "new"), ERROR_SUCCESS);
            EXPECT_EQ(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), "new");
        }
        if (c.kind == Kind::GarbageAsideTaken) {
            EXPECT_EQ(readFile(path + ".damaged"), "older");
        }
        useStore(QString());
    }
}

// Run as a child process: holds a write transaction open on the store named by the environment
// until its input ends (or a minute passes).
TEST(StoreFileChild, HoldsAWrite) {
    const QByteArray store = qgetenv("REGTEST_HOLD_STORE");
    if (store.isEmpty()) GTEST_SKIP() << "only run as a child of ReadersDoNotWaitForAWriter";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::fputs("holding\n", stdout);
    std::fflush(stdout);
    pollfd in{STDIN_FILENO, POLLIN, 0};
    ::poll(&in, 1, 60000);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(StoreFile, ReadersDoNotWaitForAWriterAndABlockedWriteFailsOnce) {
    const QString path = freshStore();
    makeStore(path);
    QProcessEnvironment env;
    env.insert("REGTEST_HOLD_STORE", path);
    auto holder = childtest::start("StoreFileChild.HoldsAWrite", env);
    QByteArray seen;
    ASSERT_TRUE(childtest::waitForLine(*holder, "holding", &seen)) << seen.toStdString();

    // A program starting now opens the store and reads it while the other one writes.
    useStore(path);
    HKEY k = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\zvek", 0, KEY_READ, &k), ERROR_SUCCESS)
        << storeError().toStdString();
    RegCloseKey(k);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), "kept");

    // Its writes fail, with a message that says why; the first after a bounded wait, the next at once.
    for (const char* value : {"first", "second"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", value), ERROR_REGISTRY_IO_FAILED);
        EXPECT_TRUE(storeError().contains(path)) << storeError().toStdString();
        EXPECT_TRUE(storeError().contains("locked by another program")) << storeError().toStdString();
    }

    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(60000));
    EXPECT_EQ(holder->exitCode(), 0) << (seen + holder->readAll()).toStdString();
    // Once the other writer is done, writes go through again.
    EXPECT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", "third"), ERROR_SUCCESS);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), "third");
    useStore(QString());
}

// Run as a child process, as a user without privileges: reads the store named by the environment,
// in a folder it may not write, and may not write the store.
TEST(StoreFileChild, ReadsAReadOnlyStore) {
    const QByteArray store = qgetenv("REGTEST_READ_STORE");
    if (store.isEmpty()) GTEST_SKIP() << "only run as a child of AReadOnlyStoreIsRead";
    const QString path = QString::fromLocal8Bit(store);
    const QString expected = QString::fromLocal8Bit(qgetenv("REGTEST_READ_EXPECT"));
    useStore(path);
    if (expected.isEmpty()) {
        // Writes wait in a journal that cannot be read: the store is not read without them.
        HKEY k = 0;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\zvek", 0, KEY_READ, &k), ERROR_REGISTRY_IO_FAILED);
        EXPECT_TRUE(storeError().contains(path)) << storeError().toStdString();
        return;
    }
    EXPECT_EQ(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), expected) << storeError().toStdString();
    EXPECT_EQ(setText(HKEY_CURRENT_USER, "Software\\zvek", "Name", "changed"), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(storeError().contains(path)) << storeError().toStdString();
    EXPECT_TRUE(storeError().contains("read-only")) << storeError().toStdString();
    EXPECT_EQ(getText(HKEY_CURRENT_USER, "Software\\zvek", "Name"), expected);
}

TEST(StoreFile, AReadOnlyStoreIsRead) {
    enum class File { ReadOnly, Own };
    enum class Journal { None, WithIndex, WithoutIndex };
    struct Case {
        const char* what;
        File file;
        mode_t folderMode;
        Journal journal;
        const char* expect; // the value read; nullptr: the store cannot be read
    };
    const std::vector<Case> cases{
        {"a read-only file in a folder others may write", File::ReadOnly, 0777, Journal::None, "kept"},
        {"a read-only file in a read-only folder", File::ReadOnly, 0555, Journal::None, "kept"},
        {"the user's own file in a read-only folder", File::Own, 0555, Journal::None, "kept"},
        {"a read-only folder, writes waiting in the journal", File::ReadOnly, 0555, Journal::WithIndex, "journal"},
        {"a read-only folder, a journal without its index", File::Own, 0555, Journal::WithoutIndex, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = testenv::freshDir("readonly");
        const QString path = dir + "/registry.db";
        makeStore(path);
        if (c.journal != Journal::None) {
            ASSERT_NO_FATAL_FAILURE(leaveInJournal(path, "journal"));
            if (c.journal == Journal::WithoutIndex) {
                ASSERT_TRUE(QFile::remove(path + "-shm"));
            }
        }
        const QByteArray before = readFile(path);
        const QByteArray name = QFile::encodeName(path);
        if (c.file == File::ReadOnly) {
            ASSERT_EQ(::chmod(name.constData(), 0444), 0);
        } else if (::geteuid() == 0) {
            ASSERT_EQ(::chown(name.constData(), childtest::kNobody, childtest::kNobody), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), c.folderMode), 0);
        QProcessEnvironment env;
        env.insert("REGTEST_READ_STORE", path);
        env.insert("REGTEST_READ_EXPECT", c.expect ? c.expect : "");
        auto reader = childtest::start("StoreFileChild.ReadsAReadOnlyStore", env, childtest::User::Unprivileged);
        QByteArray out;
        EXPECT_TRUE(childtest::passed(*reader, &out)) << out.toStdString();
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        EXPECT_EQ(readFile(path), before);
    }
}

// Run as a child process: writes many values into its own key of the store named by the environment.
constexpr int kValuesPerWriter = 600;

TEST(StoreFileChild, Writer) {
    const QByteArray store = qgetenv("REGTEST_WRITER_STORE");
    if (store.isEmpty()) GTEST_SKIP() << "only run as a child of ConcurrentWritersLoseNothing";
    useStore(QString::fromLocal8Bit(store));
    const QString me = QString::fromLocal8Bit(qgetenv("REGTEST_WRITER_NAME"));
    for (int i = 0; i < kValuesPerWriter; ++i) {
        ASSERT_EQ(setText(HKEY_CURRENT_USER, "Shared\\" + me, QString("v%1").arg(i), QString::number(i)),
                  ERROR_SUCCESS);
        // Both writers also bump the same key's values, to meet in the same pages.
        ASSERT_EQ(setText(HKEY_CURRENT_USER, "Shared", me, QString::number(i)), ERROR_SUCCESS);
    }
}

TEST(StoreFile, ConcurrentWritersFromTwoProcessesLoseNothing) {
    const QString path = freshStore();
    useStore(path);
    ASSERT_EQ(setText(HKEY_CURRENT_USER, "Shared", "", "start"), ERROR_SUCCESS);
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* name : {"alpha", "beta"}) {
        QProcessEnvironment env;
        env.insert("REGTEST_WRITER_STORE", path);
        env.insert("REGTEST_WRITER_NAME", name);
        writers.push_back(childtest::start("StoreFileChild.Writer", env));
    }
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    for (const char* name : {"alpha", "beta"}) {
        SCOPED_TRACE(name);
        HKEY k;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QString("Shared\\") + name, 0, KEY_READ, &k), ERROR_SUCCESS);
        int count = 0;
        QString valueName;
        while (RegEnumValue(k, DWORD(count), &valueName, nullptr, nullptr, nullptr) == ERROR_SUCCESS) ++count;
        EXPECT_EQ(count, kValuesPerWriter);
        EXPECT_EQ(getText(k, "", QString("v%1").arg(kValuesPerWriter - 1)), QString::number(kValuesPerWriter - 1));
        EXPECT_EQ(getText(HKEY_CURRENT_USER, "Shared", name), QString::number(kValuesPerWriter - 1));
        RegCloseKey(k);
    }
}

} // namespace
