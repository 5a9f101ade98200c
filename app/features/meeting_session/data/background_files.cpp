/*
 * Reads and checks image files off the calling thread: each coroutine hands a blocking function to
 * QtConcurrent::run and awaits its future. Arguments travel by value, so the worker does not lean
 * on the caller's objects. A refusal comes back as a failure or as false.
 */
#include "features/meeting_session/data/background_files.h"

#include "base/state/failure_or_task.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFile>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {
// Megabytes a decoded background may take: 8K x 4K at four bytes a pixel.
constexpr int kDecodeAllocationLimitMb = 128;

FailureOr<QByteArray> readAtMost(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failureOf(UnexpectedFailure{file.errorString()});
    // The one extra byte tells a file of exactly maxBytes, which passes, from a longer one.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return failureOf(BackgroundTooLargeFailure{});
    // read() may return the bytes it got before an error, so having some proves nothing yet.
    if (file.error() != QFileDevice::NoError)
        return failureOf(UnexpectedFailure{file.errorString()});
    return bytes;
}

bool decodes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeAllocationLimitMb);
    // Decodes the whole picture, not just its header; going past the allocation limit gives a null
    // image, and so false.
    return !reader.read().isNull();
}
} // namespace

QCoro::Task<FailureOr<QByteArray>> readBackgroundFile(QString path, qint64 maxBytes)
{
    QFuture<FailureOr<QByteArray>> reading = QtConcurrent::run(readAtMost, path, maxBytes);
    FailureOr<QByteArray> bytes = co_await reading;
    co_return bytes;
}

QCoro::Task<bool> decodesAsImage(QByteArray bytes)
{
    QFuture<bool> decoding = QtConcurrent::run(decodes, std::move(bytes));
    const bool decoded = co_await decoding;
    co_return decoded;
}

} // namespace kelvara::room
