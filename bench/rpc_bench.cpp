// Calls to an object served by another process over the session bus, and the wire form of values.
// Run under a session bus, after building the test server:
//   dbus-run-session -- build/bench/bench_rpc
#include <plat/com/com.h>
#include <plat/rpc/client.h>
#include <plat/rpc/wire.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <benchmark/benchmark.h>

namespace {

plat::ObjectRef served() {
    // A function-local static: the server process is made on the first call, and the one object is
    // shared by every benchmark after it. The server is found beside the tests, relative to this
    // program's folder.
    static plat::ObjectRef obj = plat::rpc::createServerObject(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/rpc_test_server"), QStringLiteral("Sample"));
    return obj;
}

void BM_PropertyGet(benchmark::State& state) {
    plat::ObjectRef o = served();
    // One empty argument list serves every call.
    std::vector<plat::Variant> none;
    for (auto _ : state)
        benchmark::DoNotOptimize(o->invoke(QStringLiteral("Caption"), plat::CallKind::PropertyGet, none));
}
BENCHMARK(BM_PropertyGet);

// The floor: one plain call to the bus itself and back.
void BM_BusRoundTrip(benchmark::State& state) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A Ping to the bus daemon's own Peer interface; QDBusConnection::call blocks by default until
    // the reply comes, so each iteration is a full round trip.
    const QDBusMessage ping =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    for (auto _ : state) benchmark::DoNotOptimize(bus.call(ping));
}
BENCHMARK(BM_BusRoundTrip);

void BM_MethodWithByReferenceArgument(benchmark::State& state) {
    plat::ObjectRef o = served();
    for (auto _ : state) {
        // Built again in each iteration, so every call starts from 21, whatever the call may write
        // back into it.
        std::vector<plat::Variant> args{plat::Variant(int32_t(21))};
        benchmark::DoNotOptimize(o->invoke(QStringLiteral("Twice"), plat::CallKind::Method, args));
    }
}
BENCHMARK(BM_MethodWithByReferenceArgument);

// A call whose event comes back to us, and whose handler calls the server once more.
void BM_CallWithEventThatCallsBack(benchmark::State& state) {
    plat::ObjectRef o = served();
    // The handler holds a plain pointer, not a copy of o; o keeps the object alive until the
    // function ends.
    plat::IDispatch* raw = o.get();
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on("RequestData", [raw](const QString&) {
        std::vector<plat::Variant> v{plat::Variant(int32_t(7))};
        raw->invoke(QStringLiteral("Count"), plat::CallKind::PropertyLet, v);
    });
    // The cookie is what disconnectEvents needs after the loop.
    const uint32_t cookie = plat::com::connectEvents(o, sink);
    std::vector<plat::Variant> none;
    for (auto _ : state) benchmark::DoNotOptimize(o->invoke(QStringLiteral("Compose"), plat::CallKind::Method, none));
    plat::com::disconnectEvents(o, cookie);
}
BENCHMARK(BM_CallWithEventThatCallsBack);

void BM_EchoArrayOf1000(benchmark::State& state) {
    plat::ObjectRef o = served();
    // Bounds 0 to 999 give 1000 elements, with doubles at even indices and texts at odd ones, so
    // index 4 holds 4.0 and index 5 holds "text 5".
    plat::SafeArray a(plat::VarType::Variant, 0, 999);
    for (int32_t i = 0; i < 1000; ++i)
        a.set(i, i % 2 ? plat::Variant(QStringLiteral("text %1").arg(i)) : plat::Variant(double(i)));
    for (auto _ : state) {
        std::vector<plat::Variant> args{plat::Variant(a)};
        benchmark::DoNotOptimize(o->invoke(QStringLiteral("Echo"), plat::CallKind::Method, args));
    }
}
BENCHMARK(BM_EchoArrayOf1000);

void BM_WireFormOfArrayOf1000(benchmark::State& state) {
    plat::SafeArray a(plat::VarType::Variant, 0, 999);
    for (int32_t i = 0; i < 1000; ++i)
        a.set(i, i % 2 ? plat::Variant(QStringLiteral("text %1").arg(i)) : plat::Variant(double(i)));
    const plat::Variant v(a);
    // Encoding and decoding alone, with no bus, to set beside the Echo of the same array.
    for (auto _ : state) benchmark::DoNotOptimize(plat::rpc::fromWire(plat::rpc::toWire(v)));
}
BENCHMARK(BM_WireFormOfArrayOf1000);

} // namespace

int main(int argc, char** argv) {
    // Made before the benchmarks run, because served() reads applicationDirPath from it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
