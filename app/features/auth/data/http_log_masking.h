#pragma once

#include <QByteArray>
#include <QString>

namespace kelvara::auth {

// A header as the request log may print it: secrets (cookies, tokens,
// authorization, validation keys) become "***".
QString loggableHeader(const QByteArray &name, const QByteArray &value);

} // namespace kelvara::auth
