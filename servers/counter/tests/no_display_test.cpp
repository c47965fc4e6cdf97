// Numbrel shows no window of its own: started by the session bus where no display answers (none
// set, one where no server answers, a frozen server, a Wayland display alone), it serves as it
// does with one, and is never held by the display.
#include "no_display.h"
#include "private_bus.h"

#include <plat/shell/process.h>

#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString program() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")) + QStringLiteral("/bin/Numbrel"); }

const QString kBusName = QStringLiteral("org.zvek.Numbrel");
constexpr uint32_t kEndMs = 30000;

TEST(NumbrelWithoutADisplay, ServedByTheBusItServes) {
    // Registered into this test's own store and service folder.
    QProcess reg;
    reg.start(program(), {QStringLiteral("--regserver")});
    ASSERT_TRUE(reg.waitForFinished(20000));
    ASSERT_EQ(reg.exitCode(), 0) << reg.readAllStandardError().toStdString();

    // A factory sees its bus go within a few seconds: they are waited for together, at the end.
    std::vector<int64_t> factories;
    for (const testdisplay::NoDisplay& c : testdisplay::noDisplays()) {
        SCOPED_TRACE(c.what);
        auto bus = std::make_unique<testbus::PrivateBus>(c.environment);
        ASSERT_TRUE(bus->running());
        testbus::ServedObject counter;
        const QDBusMessage created = bus->createObject(kBusName, QStringLiteral("clsVell"), &counter);
        ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage)
            << created.errorName().toStdString() << ' ' << created.errorMessage().toStdString();
        const int64_t factory = bus->processOf(kBusName);
        const int64_t server = bus->processOf(counter.server);
        ASSERT_GT(server, 0);

        const QDBusMessage name = bus->invoke(counter, QStringLiteral("PlugNameVersion"), plat::CallKind::Method);
        ASSERT_EQ(name.type(), QDBusMessage::ReplyMessage) << name.errorMessage().toStdString();
        EXPECT_TRUE(testbus::PrivateBus::result(name).toString().startsWith(QStringLiteral("Numbrel\t")));

        EXPECT_EQ(bus->release(counter).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(plat::waitForProcess(server, kEndMs), plat::WaitOutcome::Ended);
        bus.reset();
        factories.push_back(factory);
    }
    // Each factory goes with its bus (or has gone already, idle).
    for (const int64_t factory : factories)
        EXPECT_NE(plat::waitForProcess(factory, kEndMs), plat::WaitOutcome::TimedOut);
}

} // namespace
