#pragma once

#include "base/failures/failure.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

class AuthorizedHttpClient;

// A picture's bytes through the shared client, within the picture replies' limits. The
// session's headers go only with our own web endpoints: an address in a message may be
// anybody's. A status other than a success is DownloadFileFailure.
QCoro::Task<FailureOr<QByteArray>> fetchPictureBytes(AuthorizedHttpClient &http, QUrl url,
                                                     bool withSession);

} // namespace kelvara::protocol
