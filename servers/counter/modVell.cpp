/*
 * Holds the process's shared state in file-level globals and talks to the session bus and to Qt
 * timers. makeMarker registers the bus name that markerName builds, and usageCount counts
 * registered names by prefix. The system timer is a QObject timer on a TickHost parented to the
 * application. Its timerEvent forwards ticks that match gTimerId to gTickReceiver. Timers belong
 * to the host's thread, and killSystemTimer refuses to act from any other thread.
 */
#include "modVell.h"

#include "clsTimer.h"
#include "markerName.h"

#include <plat/ui/messagebox.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QTextStream>
#include <QThread>
#include <QTimerEvent>

namespace modVell {
namespace {

// Empty until it is set or until makeMarker fills in the default; usageCount reads it as it
// stands.
QString gKeyName;
// Null means there is no marker; a name is stored only when the bus answered ServiceRegistered.
QString gMarker;
int32_t gTimerId = 0;
// Not owned here; clsTimer clears it in its destructor while it is still the receiver.
clsTimer* gTickReceiver = nullptr;

// Receives the system timer's ticks on the server's thread and hands them to the receiver.
class TickHost final : public QObject {
public:
    using QObject::QObject;

protected:
    void timerEvent(QTimerEvent* event) override {
        // Any other timer of the host is ignored, such as one started before setTimerId replaced
        // gTimerId.
        if (event->timerId() != gTimerId) return;
        if (clsTimer* receiver = gTickReceiver) receiver->raiseTimerTicked();
    }
};

TickHost* tickHost() {
    static QPointer<TickHost> host;
    // QPointer notices a host that was deleted with the application's children and makes a new
    // one; without an application the host has no parent.
    if (!host) host = new TickHost(QCoreApplication::instance());
    return host;
}

QDBusConnectionInterface* bus() { return QDBusConnection::sessionBus().interface(); }

} // namespace

// Built once, on the first call; the version numbers come from build-time macros.
const plat::com::VersionInfo& numbrelVersion() {
    static const plat::com::VersionInfo v = [] {
        plat::com::VersionInfo info;
        info.title = QString::fromLatin1(kAppTitle);
        info.major = NUMBREL_VERSION_MAJOR;
        info.minor = NUMBREL_VERSION_MINOR;
        info.revision = NUMBREL_VERSION_REVISION;
        info.comments = QStringLiteral("Numbrel counts the running instances of a program");
        return info;
    }();
    return v;
}

QString keyName() { return gKeyName; }

void setKeyName(const QString& key) { gKeyName = key; }

void makeMarker() {
    if (gKeyName.isEmpty()) gKeyName = QString::fromLatin1(kDefaultKeyName);
    // Once a marker exists, a changed key name does not rename it until removeMarker runs.
    if (!gMarker.isNull()) return;
    const QString name = numbrel::markerName(gKeyName, QCoreApplication::applicationPid());
    QDBusConnectionInterface* b = bus();
    if (name.isNull() || !b) return;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = b->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) gMarker = name;
}

void removeMarker() {
    if (gMarker.isNull()) return;
    // gMarker is cleared even when no bus can be reached.
    if (QDBusConnectionInterface* b = bus()) b->unregisterService(gMarker);
    gMarker.clear();
}

QString marker() { return gMarker; }

int32_t usageCount() {
    QDBusConnectionInterface* b = bus();
    if (!b) return 0;
    const QDBusReply<QStringList> names = b->registeredServiceNames();
    // A failed listing answers 0, as does having no bus.
    if (!names.isValid()) return 0;
    // Example: the key "ab" counts "…kab.p12" and also "…kabc.p13", since both begin with the
    // prefix.
    const QString prefix = numbrel::markerPrefix(gKeyName);
    int32_t count = 0;
    for (const QString& name : names.value())
        if (name.startsWith(prefix)) ++count;
    return count;
}

int32_t timerId() { return gTimerId; }

void setTimerId(int32_t id) { gTimerId = id; }

clsTimer* tickReceiver() { return gTickReceiver; }

void setTickReceiver(clsTimer* receiver) { gTickReceiver = receiver; }

// QObject::startTimer answers 0 when it cannot start a timer, and CreateTiming reports that case.
int32_t startSystemTimer(int32_t ms) { return tickHost()->startTimer(ms); }

bool killSystemTimer(int32_t id) {
    TickHost* host = tickHost();
    // A timer can be stopped only by the thread that runs it.
    if (QThread::currentThread() != host->thread()) return false;
    host->killTimer(id);
    return true;
}

void showCritical(const QString& text) {
    QTextStream(stderr) << kAppTitle << ": " << text << Qt::endl;
    // Offscreen, nobody could answer the box, and the client's call would wait for it for ever.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    plat::ui::msgBox(text, plat::ui::mb::Critical, QString::fromLatin1(kAppTitle));
}

} // namespace modVell
