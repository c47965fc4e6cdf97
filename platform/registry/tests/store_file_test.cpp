#include <plat/registry/registry.h>

#include "test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace plat::reg;

namespace {

QString freshStore() { return testenv::freshDir("store") + "/registry.db"; }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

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
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("REGTEST_WRITER_STORE", path);
        env.insert("REGTEST_WRITER_NAME", name);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StoreFileChild.Writer"});
        writers.push_back(std::move(p));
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
