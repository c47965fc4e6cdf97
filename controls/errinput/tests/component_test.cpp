/*
 * Tests ErrInput as a component reached by name. It is created from its ProgID, called late-bound
 * through invoke, reached through its early-bound interface and as a UserControl, and then
 * scripted from a separate comcall process. Both tests first turn BeepOnInvalid off.
 */
#include <Vintrel/Vintrel.h>

#include <plat/com/com.h>
#include <plat/ui/user_control.h>

#include <QProcess>
#include <gtest/gtest.h>

using namespace plat;

TEST(VintrelComponent, CreatedByProgIdValidatesByName) {
    ObjectRef obj = com::createObject(QString::fromLatin1(Vintrel::kProgId_ErrInput));
    ASSERT_TRUE(obj);
    auto call = [&](const char* name, CallKind kind, std::vector<Variant> args = {}) {
        return obj->invoke(QString::fromLatin1(name), kind, args);
    };
    call("BeepOnInvalid", CallKind::PropertyLet, {Variant(false)});
    // Set 0 refuses key 65, which gives 0, and passes key 55, which comes back unchanged.
    EXPECT_EQ(call("IsAsciiNameOkToGo", CallKind::Method, {Variant(int16_t(65)), Variant(int32_t(0))}).toLong(), 0);
    EXPECT_EQ(call("IsAsciiNameOkToGo", CallKind::Method, {Variant(int16_t(55)), Variant(int32_t(0))}).toLong(), 55);
    EXPECT_EQ(call("ValidateNameForFile", CallKind::Method, {Variant(QStringLiteral("lpt3"))}).type(), VarType::Bool);
    // The device name checked, lpt3, appears upper-cased in the message Caption shows.
    EXPECT_EQ(call("Caption", CallKind::PropertyGet).toString(), "Invalid use of device name:    LPT3");
    EXPECT_EQ(call("SetCustomAsciiCodes", CallKind::PropertyGet).toString(), "(Default)");
    auto early = com::asInterface<Vintrel::_ErrInput>(obj);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->IconFlashes(), 10);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::UserControl>(obj));
}

TEST(VintrelComponent, ScriptedWithComcall) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child process runs on Qt's offscreen platform, so it needs no display; its path comes
    // from ORMLET_BUILD_DIR.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + "/bin/comcall",
            {"Vintrel.ErrInput", "--let", "BeepOnInvalid", "b:False", "--call", "PastedInvalidChar", "s:\"a1b2a\"",
             "i4:0", "--get", "Caption", "--call", "IsAsciiNameOkToGo", "i2:8", "i4:9"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The let prints nothing, so there are three lines: the paste's result, the Caption the paste
    // set, and the key filter's result, where backspace (8) passes set 9.
    ASSERT_EQ(lines.size(), 3) << lines.join(" | ").toStdString() << err.toStdString();
    EXPECT_EQ(lines[0], "b:True");
    EXPECT_EQ(lines[1], "s:\"ab\"");
    EXPECT_EQ(lines[2], "i2:8");
}
