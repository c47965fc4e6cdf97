#pragma once
#include <plat/shell/export.h>
#include <plat/shell/shell.h>
#include <plat/shell/shell_notify.h>

#include <QFile>
#include <vector>

namespace plat {

// Records what would have been opened instead of opening it.
class PLAT_SHELL_EXPORT FakeOpener : public ScopedFake<Opener> {
public:
    FakeOpener() : ScopedFake(openerSeam()) {}

    int32_t launch(const QString& target) override {
        launched.append(target);
        return succeed ? exitStatus : openerexit::NotStarted;
    }

    QStringList launched;
    bool succeed = true;                       // false: the opener cannot be started
    int32_t exitStatus = openerexit::HandedOn; // what the opener ends with once started
};

// A program that stands in for the desktop's opener (xdg-open) while this object lives: a script
// put first on PATH that writes the number of its arguments and then each argument on a line of
// `record`, then runs `ending` ("exit 3", or "exec sleep 60" for one that runs on).
class OpenerProgram {
public:
    OpenerProgram(const QString& dir, const QByteArray& ending)
        : record(dir + QStringLiteral("/opened.txt")), path_(qgetenv("PATH")) {
        QFile script(dir + QStringLiteral("/xdg-open"));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + QFile::encodeName(record) + "'\n" + ending +
                         '\n');
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir) + ':' + path_);
    }
    ~OpenerProgram() { qputenv("PATH", path_); }
    OpenerProgram(const OpenerProgram&) = delete;
    OpenerProgram& operator=(const OpenerProgram&) = delete;

    // What it was given: the count and then each argument, one a line; empty when it never ran.
    QString recorded() const {
        QFile f(record);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    const QString record;

private:
    const QByteArray path_;
};

// Records every change notice instead of sending it.
class PLAT_SHELL_EXPORT FakeNotifier : public ScopedFake<ChangeNotifier> {
public:
    struct Notice {
        int32_t eventId;
        uint32_t flags;
    };

    FakeNotifier() : ScopedFake(changeNotifierSeam()) {}

    void notify(int32_t eventId, uint32_t flags) override { notices.push_back({eventId, flags}); }

    std::vector<Notice> notices;
};

} // namespace plat
