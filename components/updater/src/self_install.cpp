#include "self_install.h"

#include <Tamblin/clsFADA.h>

#include <plat/com/com.h>
#include <plat/files/atomic_file.h>
#include <plat/net/transfer.h>
#include <plat/shell/process.h>

#include <QFile>
#include <QUrl>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Caddix {
namespace {

// A group is the user's own when it is the user's private group: the primary group, named as
// the user is. Another group's members could replace the updater.
bool isOwnGroup(gid_t gid) {
    if (gid != ::getgid()) return false;
    const long size = std::max(::sysconf(_SC_GETPW_R_SIZE_MAX), ::sysconf(_SC_GETGR_R_SIZE_MAX));
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd user{};
    passwd* userFound = nullptr;
    group grp{};
    group* groupFound = nullptr;
    if (::getpwuid_r(::geteuid(), &user, buffer.data(), buffer.size(), &userFound) != 0 || !userFound) return false;
    const std::string userName = user.pw_name;
    if (::getgrgid_r(gid, &grp, buffer.data(), buffer.size(), &groupFound) != 0 || !groupFound) return false;
    return userName == grp.gr_name;
}

bool isGuarded(const struct stat& st) {
    if (st.st_uid != ::geteuid() || (st.st_mode & S_IWOTH)) return false;
    return !(st.st_mode & S_IWGRP) || isOwnGroup(st.st_gid);
}

} // namespace

SelfInstallFiles selfInstallFiles(const QString& address) {
    const auto names = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
    const QString slash = QStringLiteral("/");
    const QString fileName = names->GetNameFullFile(address, slash);
    return {updateinfo::puf::selfInstallFields(address, fileName),
            updateinfo::puf::parameterFileName(names->GetNameFile(address, slash))};
}

bool isHandableAddress(const SelfInstallFiles& files) {
    namespace puf = updateinfo::puf;
    const QString& address = files.fields[puf::Address];
    return puf::isWritableField(address) && puf::isWritableField(files.fields[puf::FileName]) &&
           plat::net::isWebAddress(QUrl(address));
}

QString trustedUpdater(const QString& updateFolder) {
    // No folder would make the bare name a look-up along PATH.
    if (updateFolder.isEmpty() || !updateFolder.endsWith(u'/')) return {};
    struct stat folder {};
    if (::stat(QFile::encodeName(updateFolder).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
        !isGuarded(folder))
        return {};
    const QString program = updateFolder + QLatin1String(updateinfo::puf::UpdaterProgram);
    struct stat file {};
    if (::lstat(QFile::encodeName(program).constData(), &file) != 0 || !S_ISREG(file.st_mode) || !isGuarded(file) ||
        !(file.st_mode & S_IXUSR))
        return {};
    return program;
}

int64_t startSelfInstall(const QString& address, const QString& updateFolder) {
    try {
        const SelfInstallFiles files = selfInstallFiles(address);
        if (!isHandableAddress(files)) return 0;
        const QString updater = trustedUpdater(updateFolder);
        if (updater.isNull()) return 0;
        const QString parameterFile = updateFolder + files.parameterFileName;
        // Written whole beside it and renamed in: the updater never reads a part of it.
        if (!plat::writeFileAtomically(parameterFile, updateinfo::puf::encodeLine(files.fields))) return 0;
        return plat::startProgram(updater, {parameterFile});
    } catch (...) {
        return 0; // without the file-name component nothing is written or started
    }
}

} // namespace Caddix
