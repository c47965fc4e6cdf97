// The update-server setting: where it is read from, and which addresses are accepted.
#include <updateinfo/update_server.h>

#include <plat/files/shell_folders.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* given;
    const char* used; // nullptr: not accepted
};

class AcceptedServer : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AcceptedServer, AcceptsHttpsAndLocalHttpOnly) {
    const AddressCase& c = GetParam();
    const QString accepted = updateinfo::acceptedUpdateServer(QString::fromUtf8(c.given));
    if (c.used)
        EXPECT_EQ(accepted.toStdString(), c.used);
    else
        EXPECT_TRUE(accepted.isNull()) << accepted.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AcceptedServer,
    ::testing::Values(AddressCase{"https://updates.example.org", "https://updates.example.org"},
                      AddressCase{"https://updates.example.org/", "https://updates.example.org"},
                      AddressCase{" https://updates.example.org/zvek// ", "https://updates.example.org/zvek"},
                      AddressCase{"HTTPS://Updates.Example.org:8443", "https://updates.example.org:8443"},
                      AddressCase{"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
                      AddressCase{"http://[::1]:8080", "http://[::1]:8080"},
                      AddressCase{"http://localhost", "http://localhost"},
                      AddressCase{"http://updates.example.org", nullptr}, AddressCase{"http://127.0.0.2", nullptr},
                      AddressCase{"ftp://updates.example.org", nullptr}, AddressCase{"file:///srv/updates", nullptr},
                      AddressCase{"https://", nullptr}, AddressCase{"https://user:secret@updates.example.org", nullptr},
                      AddressCase{"https://updates.example.org/?a=1", nullptr},
                      AddressCase{"https://updates.example.org/#top", nullptr},
                      AddressCase{"updates.example.org", nullptr}, AddressCase{"https://bad host", nullptr}));

// Points the environment variable and the settings file at the values of a case.
class ServerSetting : public ::testing::Test {
protected:
    void SetUp() override { qunsetenv(updateinfo::UpdateServerVariable); }
    void TearDown() override {
        qunsetenv(updateinfo::UpdateServerVariable);
        QFile::remove(iniPath());
    }
    static QString iniPath() { return plat::xdgConfigHome() + QStringLiteral("/zvek/zvek.ini"); }
    static void writeIni(const QByteArray& text) {
        QDir().mkpath(plat::xdgConfigHome() + QStringLiteral("/zvek"));
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(ServerSetting, DefaultWithoutASetting) {
    EXPECT_EQ(updateinfo::makerWebServer(), QLatin1String(updateinfo::DefaultUpdateServer));
}

TEST_F(ServerSetting, SettingsFileThenEnvironment) {
    writeIni("[Update]\nServer=https://mirror.example.net/\n");
    EXPECT_EQ(updateinfo::makerWebServer(), QStringLiteral("https://mirror.example.net"));
    qputenv(updateinfo::UpdateServerVariable, "http://127.0.0.1:9000");
    EXPECT_EQ(updateinfo::makerWebServer(), QStringLiteral("http://127.0.0.1:9000"));
}

TEST_F(ServerSetting, RefusedValueGivesTheDefault) {
    writeIni("[Update]\nServer=https://mirror.example.net\n");
    qputenv(updateinfo::UpdateServerVariable, "http://mirror.example.net");
    EXPECT_EQ(updateinfo::makerWebServer(), QLatin1String(updateinfo::DefaultUpdateServer));
    qunsetenv(updateinfo::UpdateServerVariable);
    writeIni("[Update]\nServer=http://elsewhere.example\n");
    EXPECT_EQ(updateinfo::makerWebServer(), QLatin1String(updateinfo::DefaultUpdateServer));
}

} // namespace
