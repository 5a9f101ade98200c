#pragma once

#include <QString>

#include <expected>

namespace kelvara::backend {

// A certificate authority made for one run, and a server certificate it signed
// for localhost and 127.0.0.1. Files are PEM, in `folder`.
struct ThrowawayCa {
    QString folder;
    QString caCertificatePath;
    QString serverCertificatePath;
    QString serverKeyPath;

    [[nodiscard]] QByteArray caCertificatePem() const;
    [[nodiscard]] QByteArray serverCertificatePem() const;
    [[nodiscard]] QByteArray serverKeyPem() const;
};

// Makes the files with the openssl tool; reuses them when `folder` has them already.
std::expected<ThrowawayCa, QString> makeThrowawayCa(const QString &folder);

} // namespace kelvara::backend
