#include <updateinfo/update_server.h>

#include <plat/files/company.h>
#include <plat/files/shell_folders.h>
#include <plat/profile/profile.h>

#include <QUrl>

namespace updateinfo {

QString acceptedUpdateServer(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return QString();
    const QString host = url.host();
    const bool local = host == u"127.0.0.1" || host == u"::1" || host == u"localhost";
    if (!(url.scheme() == u"https" || (url.scheme() == u"http" && local))) return QString();
    QString text = url.toString(QUrl::FullyEncoded);
    while (text.endsWith(u'/')) text.chop(1);
    return text;
}

QString makerWebServer() {
    QString value = qEnvironmentVariable(UpdateServerVariable).trimmed();
    if (value.isEmpty()) {
        const QString file =
            plat::xdgConfigHome() + u'/' + QLatin1String(plat::kCompanyName) + u'/' + QLatin1String(UpdateSettingsFile);
        plat::getPrivateProfileString(QLatin1String(UpdateSettingsSection), QLatin1String(UpdateServerKey), QString(),
                                      value, 1024, file);
        value = value.trimmed();
    }
    if (value.isEmpty()) return QLatin1String(DefaultUpdateServer);
    const QString accepted = acceptedUpdateServer(value);
    return accepted.isNull() ? QLatin1String(DefaultUpdateServer) : accepted;
}

} // namespace updateinfo
