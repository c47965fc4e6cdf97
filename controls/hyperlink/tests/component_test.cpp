/*
 * Drives the registered HyperLink through the component runtime instead of direct calls. It
 * creates the control by its ProgId, sets properties and calls RunOpenLink through invoke, and
 * collects HyperError texts through an event sink. The cases cover opening through a fake opener,
 * turning the desktop opener program's exit into error text, refusing to create the mail carrier,
 * and a scripted comcall run whose printed event order is checked.
 */
#include <Hoverel/HyperLink.h>

#include <plat/com/com.h>
#include <plat/shell/fakes.h>
#include <plat/ui/user_control.h>

#include "comcall_run.h"
#include "test_env.h"

#include <gtest/gtest.h>

using namespace plat;

// The registered library, loaded by the runtime: the platform's areas are one per process, so
// this program's fake opener acts inside it.
TEST(HoverelComponent, CreatedByProgIdOpensThroughTheProcessOpener) {
    ObjectRef obj = com::createObject(QString::fromLatin1(Hoverel::kProgId_HyperLink));
    ASSERT_TRUE(obj);
    auto call = [&](const char* name, CallKind kind, std::vector<Variant> args = {}) {
        return obj->invoke(QString::fromLatin1(name), kind, args);
    };
    auto control = std::dynamic_pointer_cast<ui::UserControl>(obj);
    ASSERT_TRUE(control);
    control->initNew();
    EXPECT_EQ(call("LinkAddress", CallKind::PropertyGet).toString(), "http://");
    EXPECT_EQ(call("LinkActiveVisited", CallKind::PropertyGet).type(), VarType::Bool);
    call("LinkProtocolType", CallKind::PropertyLet, {Variant(int32_t(Hoverel::LP_HTTPS))});
    call("LinkAddress", CallKind::PropertyLet, {Variant(QStringLiteral("example.com"))});
    FakeOpener opener;
    QStringList errors;
    auto sink = std::make_shared<com::EventSink>();
    sink->on("HyperError", [&](const QString& text) { errors << text; });
    com::connectEvents(obj, sink);
    call("RunOpenLink", CallKind::Method, {Variant(int16_t(1))});
    EXPECT_EQ(opener.launched, QStringList{"https://example.com"}) << errors.join(u'|').toStdString();
    EXPECT_TRUE(com::asInterface<Hoverel::_HyperLink>(obj));
}

// With the desktop's own opener: a link that nothing can open says so through HyperError.
TEST(HoverelComponent, HyperErrorWhenTheOpenerProgramFails) {
    struct Case {
        const char* what;
        QByteArray ending;
        QStringList errors;
    } cases[] = {
        {"handed on", "exit 0", {}},
        {"no method available", "exit 3", {"No association for file extension"}},
    };
    // Each case gives the opener program a different exit. The program records the same call in
    // both cases, so only the exit decides whether HyperError is raised: exit 3 yields the
    // no-association text.
    for (const Case& c : cases) {
        const OpenerProgram program(testenv::freshDir(QStringLiteral("xdg")), c.ending);
        ObjectRef obj = com::createObject(QString::fromLatin1(Hoverel::kProgId_HyperLink));
        ASSERT_TRUE(obj);
        std::dynamic_pointer_cast<ui::UserControl>(obj)->initNew();
        std::vector<Variant> address{Variant(QStringLiteral("https://example.com/"))};
        obj->invoke(QStringLiteral("LinkAddress"), CallKind::PropertyLet, address);
        QStringList errors;
        auto sink = std::make_shared<com::EventSink>();
        sink->on("HyperError", [&](const QString& text) { errors << text; });
        com::connectEvents(obj, sink);
        std::vector<Variant> left{Variant(int16_t(1))};
        obj->invoke(QStringLiteral("RunOpenLink"), CallKind::Method, left);
        EXPECT_EQ(errors, c.errors) << c.what;
        EXPECT_EQ(program.recorded(), QStringLiteral("1\nhttps://example.com/\n")) << c.what;
    }
}

TEST(HoverelComponent, TheMailCarrierIsNotCreatable) {
    // Creating the unregistered carrier must throw; reaching ADD_FAILURE means an object was made.
    try {
        com::createObject(QStringLiteral("Hoverel.clsMail"));
        ADD_FAILURE() << "Hoverel.clsMail was created";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::CannotCreateObject);
    }
}

TEST(HoverelComponent, ScriptedWithComcall) {
    const testenv::ComcallRun run =
        testenv::comcall({"Hoverel.HyperLink", "--events", "--let", "RunLinkInternal", "b:True", "--call",
                          "RunOpenLink", "i2:1", "--call", "RunOpenLink", "i2:2", "--get", "LinkCaption"});
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // Six lines: three events from the first RunOpenLink, one result line for each of the two
    // calls, and the caption.
    ASSERT_EQ(lines.size(), 6) << lines.join(" | ").toStdString() << run.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith("event BeforeActivate")) << lines[0].toStdString();
    // With RunLinkInternal True the left button raises RunInternal between the two activation
    // events and opens nothing.
    EXPECT_TRUE(lines[1].startsWith("event RunInternal")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("event AfterActivate")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "empty");
    EXPECT_EQ(lines[4], "empty"); // the right button does nothing for an internal link
    EXPECT_EQ(lines[5], "s:\"\"");
}
