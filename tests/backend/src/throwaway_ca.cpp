#include "throwaway_ca.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace kelvara::backend {
namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::expected<void, QString> openssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"openssl"_s, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::unexpected(u"openssl %1 failed: %2"_s.arg(
            arguments.value(0), QString::fromLocal8Bit(process.readAll())));
    return {};
}
} // namespace

QByteArray ThrowawayCa::caCertificatePem() const
{
    return readAll(caCertificatePath);
}
QByteArray ThrowawayCa::serverCertificatePem() const
{
    return readAll(serverCertificatePath);
}
QByteArray ThrowawayCa::serverKeyPem() const
{
    return readAll(serverKeyPath);
}

std::expected<ThrowawayCa, QString> makeThrowawayCa(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return std::unexpected(u"cannot create "_s + folder);
    ThrowawayCa ca{folder, folder + u"/ca.pem"_s, folder + u"/server.pem"_s,
                   folder + u"/server.key"_s};
    if (QFile::exists(ca.caCertificatePath) && QFile::exists(ca.serverCertificatePath) &&
        QFile::exists(ca.serverKeyPath))
        return ca;

    QFile extensions(folder + u"/server.ext"_s);
    if (!extensions.open(QIODevice::WriteOnly))
        return std::unexpected(u"cannot write "_s + extensions.fileName());
    extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                     "basicConstraints=CA:FALSE\n"
                     "keyUsage=digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\n");
    extensions.close();

    const QStringList ecKey{u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                            u"-nodes"_s};
    const QStringList steps[] = {
        QStringList{u"req"_s, u"-x509"_s} + ecKey +
            QStringList{u"-days"_s, u"3"_s, u"-subj"_s, u"/CN=Kelvara throwaway CA"_s, u"-keyout"_s,
                        u"ca.key"_s, u"-out"_s, u"ca.pem"_s},
        QStringList{u"req"_s} + ecKey +
            QStringList{u"-subj"_s, u"/CN=localhost"_s, u"-keyout"_s, u"server.key"_s, u"-out"_s,
                        u"server.csr"_s},
        QStringList{u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"ca.pem"_s,
                    u"-CAkey"_s, u"ca.key"_s, u"-CAcreateserial"_s, u"-days"_s, u"3"_s,
                    u"-extfile"_s, u"server.ext"_s, u"-out"_s, u"server.pem"_s},
    };
    for (const QStringList &step : steps) {
        if (auto done = openssl(folder, step); !done)
            return std::unexpected(done.error());
    }
    return ca;
}

} // namespace kelvara::backend
