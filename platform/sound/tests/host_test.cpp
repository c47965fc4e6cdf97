// The sound service in a host that links none of it, as comcall does: Vintrel brings the service
// in, and the component runtime unloads Vintrel once its objects are gone, while a sound that
// Vintrel played may still be held by the audio server.
#include <Vintrel/Vintrel.h>
#include <plat/com/com.h>
#include <plat/sound/sound.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

#include "audio_servers.h"
#include "child_test.h"
#include "waits.h"

using namespace soundtest;

namespace {

// Where the child's audio server listens.
constexpr char SocketVariable[] = "SOUNDTEST_HOST_SOCKET";

// The library of the sound service, which only Vintrel brings into the host.
constexpr char ServiceLibrary[] = "libplat_sound.so";

// The process's sound service, from its library as loaded: the host links none of it, so it asks
// the library for the service's accessor, plat::sound::soundSeam(), by its symbol.
plat::sound::Sound* serviceIn(void* library) {
    using Accessor = plat::Seam<plat::sound::Sound>& (*)();
    const auto accessor = reinterpret_cast<Accessor>(dlsym(library, "_ZN4plat5sound9soundSeamEv"));
    return accessor ? &accessor().get() : nullptr;
}

} // namespace

// Run as a child process of the test below: the host.
TEST(SoundHostChild, LetsVintrelGoWhileItsSoundIsHeld) {
    const QString socket = qEnvironmentVariable(SocketVariable);
    if (socket.isEmpty()) GTEST_SKIP() << "only run as a child of AHeldSoundOutlivesTheLibraryThatPlayedIt";
    auto server = std::make_unique<FakeAudioServer>(socket, FakeAudioServer::Answer::Never);
    ASSERT_TRUE(server->listening());
    useServerAt(socket);
    {
        plat::ObjectRef control = plat::com::createObject(QString::fromLatin1(Vintrel::kProgId_ErrInput));
        ASSERT_TRUE(control);
        // A letter where only numbers go: refused, with the error sound.
        std::vector<plat::Variant> key{plat::Variant(int16_t('A')), plat::Variant(int32_t(Vintrel::eiNumbersOnly))};
        EXPECT_EQ(control->invoke(QStringLiteral("IsAsciiNameOkToGo"), plat::CallKind::Method, key).toLong(), 0);
    }
    ASSERT_TRUE(waitFor([&] { return server->connections() > 0; })) << "the sound thread is connecting";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(plat::com::freeUnusedLibraries(), 1) << "Vintrel is let go";
    // The sound service stays: its thread is still in its code.
    const std::unique_ptr<void, int (*)(void*)> library(dlopen(ServiceLibrary, RTLD_LAZY | RTLD_NOLOAD), dlclose);
    ASSERT_TRUE(library) << "the sound service was unloaded with Vintrel";
    plat::sound::Sound* service = serviceIn(library.get());
    ASSERT_NE(service, nullptr);

    server.reset(); // the connection fails: the sound thread goes on
    // A device count runs on the sound thread after the held sound: a server in the old one's
    // place hears from it only once the thread has gone on.
    QFile::remove(socket);
    FakeAudioServer next(socket, FakeAudioServer::Answer::Refuse);
    ASSERT_TRUE(next.listening());
    service->waveOutDevices();
    EXPECT_TRUE(waitFor([&] { return next.connections() > 0; })) << "the sound thread went on";
}

TEST(SoundHost, AHeldSoundOutlivesTheLibraryThatPlayedIt) {
    QTemporaryDir dir;
    QProcessEnvironment env;
    env.insert(QLatin1String(SocketVariable), dir.filePath(QStringLiteral("native")));
    auto child = childtest::start("SoundHostChild.LetsVintrelGoWhileItsSoundIsHeld", env);
    QByteArray out;
    const bool passed = childtest::passed(*child, &out);
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << "the host crashed";
    EXPECT_TRUE(passed) << out.toStdString();
}
