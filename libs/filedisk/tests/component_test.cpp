// The registered library: created by ProgID and by class ID, called by name and through its
// interface, one global instance per thread, and scripted from outside with comcall.
#include <Tamblin/clsFADA.h>

#include "test_env.h"

#include <plat/com/com.h>
#include <plat/shell/fakes.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <thread>

using namespace Tamblin;
using plat::CallKind;
using plat::Variant;

namespace {

Variant call(const plat::ObjectRef& o, const char* name, std::vector<Variant> args = {}) {
    return o->invoke(QString::fromUtf8(name), CallKind::Method, args);
}

// The test's opener fake is the one the library created by ProgID opens with.
TEST(TamblinComponent, OpensThroughTheFakeOfTheProcess) {
    plat::FakeOpener opener;
    const plat::ObjectRef o = plat::com::createObject(QStringLiteral("Tamblin.clsFADA"));
    ASSERT_TRUE(o);
    EXPECT_GT(call(o, "OpenByShellExecute", {"https://example.com/"}).toLong(), 32);
    EXPECT_EQ(opener.launched, QStringList{QStringLiteral("https://example.com/")});
}

TEST(TamblinComponent, CallsByNameWithDefaultsAndReferences) {
    const plat::ObjectRef o = plat::com::createObject(QStringLiteral("Tamblin.clsFADA"));
    ASSERT_TRUE(o);

    EXPECT_EQ(call(o, "GetPathQualified", {"/opt/app"}).toString(), QStringLiteral("/opt/app/"));
    EXPECT_EQ(call(o, "getpathqualified", {"/opt/app/", int32_t(QPT_QualifyWOutSlash)}).toString(),
              QStringLiteral("/opt/app"));
    EXPECT_EQ(call(o, "QuoteString", {"a b", Variant::missing(), Variant::missing(), false}).toString(),
              QStringLiteral("\"a b\""));

    std::vector<Variant> strip{"a-b_c", "-_", " "};
    EXPECT_EQ(o->invoke(QStringLiteral("StripItOut"), CallKind::Method, strip).toString(), QStringLiteral("a b c"));
    EXPECT_EQ(strip[0].toString(), QStringLiteral("a b c"));

    std::vector<Variant> counter{int16_t(41)};
    EXPECT_TRUE(o->invoke(QStringLiteral("Incr"), CallKind::Method, counter).isEmpty());
    EXPECT_EQ(counter[0].toLong(), 42);

    const Variant found =
        call(o, "IsInARangeOfValues", {int32_t(EmvbLong), int16_t(3), int16_t(-1), int16_t(1), int16_t(2), int16_t(3)});
    EXPECT_EQ(found.type(), plat::VarType::I4);
    EXPECT_EQ(found.toLong(), 3);

    const Variant between = call(o, "IsBetween", {int16_t(5), int16_t(5), int16_t(10)});
    EXPECT_EQ(between.type(), plat::VarType::Bool);
    EXPECT_EQ(between.toBool(), plat::kTrue);

    EXPECT_EQ(call(o, "SizeFormat", {plat::Currency::fromWhole(100)}).toString(), QStringLiteral("100 bytes"));

    // Errors of the call itself, not of a member.
    EXPECT_THROW(call(o, "NoSuchMember"), plat::AutoError);
    EXPECT_THROW(call(o, "GetPathQualified"), plat::AutoError);
}

TEST(TamblinComponent, BindsEarlyByClassId) {
    const auto f = plat::com::createInstance<_clsFADA>(CLSID_clsFADA);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetNameFile(Variant("https://example.com/get/setup-1.2.tar.gz"), QStringLiteral("/")),
              QStringLiteral("setup-1.2.tar"));
    int32_t a = 1, b = 2;
    f->SWAPLONGS(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    const QString folder = testenv::freshDir(QStringLiteral("early")) + QStringLiteral("/a/b/c");
    EXPECT_EQ(f->PathFileExists(folder), plat::kFalse);
    f->TryToBuildPath(folder);
    EXPECT_EQ(f->PathFileExists(folder), plat::kTrue);
    EXPECT_EQ(plat::com::progIdFromClassId(CLSID_clsFADA), QStringLiteral("Tamblin.clsFADA"));
}

TEST(TamblinComponent, EachThreadHasItsOwnGlobalInstance) {
    const auto here = plat::com::globalInstance<_clsFADA>(CLSID_clsFADA);
    EXPECT_EQ(plat::com::globalInstance<_clsFADA>(CLSID_clsFADA), here);
    std::shared_ptr<_clsFADA> there;
    std::thread([&] { there = plat::com::globalInstance<_clsFADA>(CLSID_clsFADA); }).join();
    ASSERT_TRUE(there);
    EXPECT_NE(there, here);
    // Instances made on purpose are new ones.
    EXPECT_NE(plat::com::createInstance<_clsFADA>(CLSID_clsFADA), here);
}

// comcall scripts the class from another process, as any late-bound caller would.
QStringList comcall(const QStringList& args) {
    QProcess p;
    // Numbers written the English way, whatever the machine's locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ORMLET_BUILD_DIR") + QStringLiteral("/bin/comcall"), args);
    if (!p.waitForFinished(60000)) return {QStringLiteral("<did not finish>")};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (p.exitCode() != 0)
        lines.append(QStringLiteral("exit %1: ").arg(p.exitCode()) + QString::fromUtf8(p.readAllStandardError()));
    return lines;
}

TEST(TamblinComponent, ScriptedWithComcall) {
    const QString folder = testenv::freshDir(QStringLiteral("comcall")) + QStringLiteral("/new/sub");
    EXPECT_EQ(comcall({QStringLiteral("Tamblin.clsFADA"), //
                       QStringLiteral("--call"), QStringLiteral("PadItLeftOrRight"), QStringLiteral("i4:2"),
                       QStringLiteral("s:abc"), QStringLiteral("i4:6"), //
                       QStringLiteral("--call"), QStringLiteral("IsAllBlanks"), QStringLiteral("ref:s:a A a"),
                       QStringLiteral("--call"), QStringLiteral("TryToBuildPath"), folder, //
                       QStringLiteral("--call"), QStringLiteral("PathFileExists"), folder, //
                       QStringLiteral("--call"), QStringLiteral("WaitOnProcessID"), QStringLiteral("i4:0")}),
              (QStringList{QStringLiteral("s:\" abc  \""), QStringLiteral("i4:3"), QStringLiteral("ref:s:\"aaa\""),
                           QStringLiteral("empty"), QStringLiteral("b:True"), QStringLiteral("i4:0")}));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    EXPECT_EQ(comcall({CLSID_clsFADA.toString(), QStringLiteral("--call"), QStringLiteral("SizeFormat"),
                       QStringLiteral("cy:1536"), QStringLiteral("missing"), QStringLiteral("i4:1")}),
              QStringList{QStringLiteral("s:\"1.5 KB\"")});
}

} // namespace
