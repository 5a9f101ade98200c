#include "features/profile/domain/profile_use_cases.h"

namespace kelvara::profile {

QCoro::Task<FailureOr<QString>> UploadAvatarUseCase::operator()(QString imagePath)
{
    const FailureOr<QByteArray> bytes = co_await readAvatarJpegInBackground(imagePath);
    if (!bytes) {
        FailureOr<QString> unread = failureOf(bytes.error());
        co_return unread;
    }
    qDebug().noquote() << "compressedSize:" << bytes->size();
    FailureOr<QString> uploaded = co_await m_client.upload(*bytes);
    co_return uploaded;
}

} // namespace kelvara::profile
