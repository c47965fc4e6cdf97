// Writes INI keys for the process tests:
//   profile_writer flip FILE SIZE   alternates key "blob" of section "Data" between SIZE
//                                   "a"s and SIZE "b"s forever, saying "ready" after the first
//   profile_writer stall FILE SIZE  writes "blob" as SIZE "b"s, says "ready", then writes it
//                                   as SIZE "a"s but stops half-way through the file's bytes,
//                                   says "stalled" and waits to be killed
//   profile_writer keys FILE PREFIX COUNT
//                                   writes PREFIX1..PREFIXCOUNT = their number into "Shared"
//   profile_writer hold FILE        takes the file's write lock, says "held" and waits to be killed
#include <plat/files/atomic_file.h>
#include <plat/profile/profile.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {
bool g_stallArmed = false;

void say(const char* text) {
    std::puts(text);
    std::fflush(stdout);
}
} // namespace

// Stands in for the system's write in this program: once armed, a large write puts half
// its bytes down and then hangs, as a writer killed mid-write would have left them.
extern "C" ssize_t write(int fd, const void* data, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    if (g_stallArmed && size >= 4096) {
        g_stallArmed = false;
        real(fd, data, size / 2);
        say("stalled");
        for (;;) ::pause();
    }
    return real(fd, data, size);
}

int main(int argc, char** argv) {
    if (argc == 4 && (std::strcmp(argv[1], "flip") == 0 || std::strcmp(argv[1], "stall") == 0)) {
        const bool stall = argv[1][0] == 's';
        const QString file = QString::fromLocal8Bit(argv[2]);
        const qsizetype size = std::atol(argv[3]);
        const QString a(size, u'a'), b(size, u'b');
        for (long round = 0;; ++round) {
            if (!plat::writePrivateProfileString(QStringLiteral("Data"), QStringLiteral("blob"), round % 2 ? a : b,
                                                 file))
                return 2;
            if (round == 0) {
                say("ready");
                g_stallArmed = stall;
            }
        }
    }
    if (argc == 5 && std::strcmp(argv[1], "keys") == 0) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const int count = std::atoi(argv[4]);
        for (int i = 1; i <= count; ++i) {
            if (!plat::writePrivateProfileString(QStringLiteral("Shared"), prefix + QString::number(i),
                                                 QString::number(i), file))
                return 2;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
        const plat::FileLock lock(QString::fromLocal8Bit(argv[2]));
        if (!lock.isLocked()) return 2;
        say("held");
        for (;;) ::pause();
    }
    std::fprintf(stderr, "usage: profile_writer flip|stall FILE SIZE | keys FILE PREFIX COUNT | hold FILE\n");
    return 1;
}
