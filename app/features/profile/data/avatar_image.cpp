#include "features/profile/data/avatar_image.h"

#include "base/state/failure_or_task.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace kelvara::profile {
namespace {
std::optional<QByteArray> encodeAvatar(const QString &path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(64);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    const QSize bound(1080, 1920);
    if (image.width() > bound.width() || image.height() > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 80))
        return std::nullopt;
    return bytes;
}
} // namespace

QCoro::Task<FailureOr<QByteArray>> readAvatarJpegInBackground(QString path)
{
    QFuture<std::optional<QByteArray>> encoding = QtConcurrent::run(encodeAvatar, path);
    const std::optional<QByteArray> bytes = co_await encoding;
    FailureOr<QByteArray> result = failureOf(LoadAvatarFailure{});
    if (bytes)
        result = *bytes;
    else
        qDebug().noquote() << "uploadAvatar failed: the picture could not be read";
    co_return result;
}

} // namespace kelvara::profile
