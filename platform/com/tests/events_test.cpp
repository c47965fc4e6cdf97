/*
 * Tests event delivery from an object that derives from EventSource. Source's Run raises Progress
 * with a by-reference cancel flag and returns whatever the connected sinks left in that flag. The
 * tests check that sinks run in the order they were connected, that later sinks see earlier sinks'
 * writes, that a failing sink or a sink without the event is passed over, and that an object with
 * no events cannot be connected.
 */
#include <plat/com/com.h>

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::com;

namespace {

class Source : public Dispatch<Source>, public EventSource {
public:
    // Raises Progress(percent, cancel) and answers the cancel flag the sinks left.
    VBool Run(int16_t percent) {
        VBool cancel = kFalse;
        // byRefBool(cancel) lets sinks write into the local cancel, and the event carries it as a
        // Boolean.
        raiseEvent("Progress", percent, byRefBool(cancel));
        return cancel;
    }
    static const DispatchTable<Source>& dispatchTable() {
        static const auto t = DispatchTable<Source>().method("Run", &Source::Run, {"percent"}).asBool();
        return t;
    }
};

TEST(Events, SinksRunInOrderAndWriteBackByReferenceArguments) {
    auto source = std::make_shared<Source>();
    std::vector<QString> seen;
    auto first = std::make_shared<EventSink>();
    // The handler is registered as "progress" but the event is raised as "Progress", so event
    // names match regardless of case.
    first->on("progress", [&](int16_t percent, VBool& cancel) {
        seen.push_back(QStringLiteral("first %1 %2").arg(percent).arg(cancel));
        // At 75 this sink sets cancel, so Run returns True; it saw cancel as 0 before writing.
        cancel = percent >= 50 ? kTrue : kFalse;
    });
    auto second = std::make_shared<EventSink>();
    // onRaw receives the raw Variant arguments, including the value the first sink wrote back.
    second->onRaw("Progress", [&](std::vector<Variant>& args) {
        // Sees what the first sink wrote, in the type the event gave it.
        seen.push_back(QStringLiteral("second %1 %2").arg(args[1].typeName()).arg(args[1].toBool()));
    });
    const uint32_t a = connectEvents(source, first);
    connectEvents(source, second);

    std::vector<Variant> args{int16_t(75)};
    const Variant r = source->invoke("Run", CallKind::Method, args);
    EXPECT_EQ(r.type(), VarType::Bool);
    EXPECT_EQ(r.toBool(), kTrue);
    // The second sink sees a Boolean holding -1, which is what kTrue converts to.
    EXPECT_EQ(seen, (std::vector<QString>{"first 75 0", "second Boolean -1"}));

    disconnectEvents(source, a);
    seen.clear();
    // Without the first sink nothing sets cancel, so even at 80 Run returns False.
    EXPECT_EQ(source->Run(80), kFalse);
    EXPECT_EQ(seen, (std::vector<QString>{"second Boolean 0"}));
}

TEST(Events, FailingSinksAndSinksWithoutTheEventArePassedOver) {
    auto source = std::make_shared<Source>();
    auto failing = std::make_shared<EventSink>();
    // This handler takes only the first argument and raises; the error does not stop delivery to
    // the sinks connected after it.
    failing->on("Progress", [](int16_t) { plat::raise(plat::err::InvalidCall); });
    auto unrelated = std::make_shared<EventSink>();
    // This sink handles only Other, so Progress passes it by.
    unrelated->on("Other", [] {});
    int calls = 0;
    auto last = std::make_shared<EventSink>();
    last->on("Progress", [&](int16_t, VBool& cancel) {
        ++calls;
        cancel = kTrue;
    });
    for (auto& s : {failing, unrelated, last}) connectEvents(source, s);
    // Only the last sink's write reaches cancel, and its handler ran exactly once.
    EXPECT_EQ(source->Run(10), kTrue);
    EXPECT_EQ(calls, 1);
}

TEST(Events, AnObjectWithoutEventsCannotBeConnected) {
    // Plain does not derive from EventSource, so connecting a sink to it fails with
    // NoEventInterface.
    struct Plain : Dispatch<Plain> {
        static const DispatchTable<Plain>& dispatchTable() {
            static const DispatchTable<Plain> t;
            return t;
        }
    };
    try {
        connectEvents(std::make_shared<Plain>(), std::make_shared<EventSink>());
        FAIL();
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::NoEventInterface);
    }
}

} // namespace
