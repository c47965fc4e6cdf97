// Writes INI keys for the process tests:
//   profile_writer flip FILE SIZE   alternates key "blob" of section "Data" between SIZE
//                                   "a"s and SIZE "b"s forever, saying "ready" after the first
//   profile_writer keys FILE PREFIX COUNT
//                                   writes PREFIX1..PREFIXCOUNT = their number into "Shared"
#include <plat/profile.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "flip") == 0) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        const qsizetype size = std::atol(argv[3]);
        const QString a(size, u'a'), b(size, u'b');
        for (long round = 0;; ++round) {
            if (!plat::writePrivateProfileString(QStringLiteral("Data"), QStringLiteral("blob"), round % 2 ? a : b, file))
                return 2;
            if (round == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    if (argc == 5 && std::strcmp(argv[1], "keys") == 0) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const int count = std::atoi(argv[4]);
        for (int i = 1; i <= count; ++i) {
            if (!plat::writePrivateProfileString(QStringLiteral("Shared"), prefix + QString::number(i), QString::number(i), file))
                return 2;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: profile_writer flip FILE SIZE | keys FILE PREFIX COUNT\n");
    return 1;
}
