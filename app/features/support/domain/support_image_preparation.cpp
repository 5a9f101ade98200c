/*
 * Turns a picture file into JPEG bytes of a bounded size for upload. The pixel count is checked
 * from the header before decoding, then the picture is decoded, shrunk by its size band, flattened
 * onto white and encoded. The worker variant runs the same function in Qt's thread pool and awaits
 * its result.
 */
#include "features/support/domain/support_image_preparation.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

constexpr int kAllocationLimitMb = 256;
constexpr int kJpegQuality = 90;

// The factor applies to the whole side, not to the part above the band's limit: 1000 px becomes
// 900, while 1001 px falls in the next band and becomes 751.
double scaleForLongerSide(int longer)
{
    if (longer <= 500)
        return 1.0;
    if (longer <= 1000)
        return 0.9;
    if (longer <= 2000)
        return 0.75;
    return 0.5;
}

// JPEG has no transparency: a PNG's clear pixels go on white, not black.
QImage onWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    return canvas;
}

} // namespace

FailureOr<QByteArray> prepareSupportImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failureOf(UnexpectedFailure{u"cannot read "_s + path});
    QImageReader reader(&file);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize size = reader.size();
    // Widened to 64 bits because 50000 x 50000 overflows an int. A format that cannot tell its
    // size in advance skips this test and is left to the reader's allocation limit.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxImagePixels)
        return failureOf(InvalidFileSizeFailure{});
    QImage image = reader.read();
    if (image.isNull())
        return failureOf(
            UnexpectedFailure{u"cannot decode "_s + path + u": "_s + reader.errorString()});
    const int longer = std::max(image.width(), image.height());
    const double scale = scaleForLongerSide(longer);
    if (scale < 1.0) {
        // A 4000 x 3000 picture gets a target of 2000 and becomes 2000 x 1500.
        const int target = int(std::lround(longer * scale));
        image = image.width() >= image.height()
                    ? image.scaledToWidth(target, Qt::SmoothTransformation)
                    : image.scaledToHeight(target, Qt::SmoothTransformation);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!onWhite(image).save(&buffer, "JPEG", kJpegQuality))
        return failureOf(UnexpectedFailure{u"cannot encode "_s + path});
    return jpeg;
}

QCoro::Task<FailureOr<QByteArray>> prepareSupportImageOnWorker(QString path)
{
    // The path is captured by value, as the job runs on another thread.
    auto preparing = QtConcurrent::run([path] { return prepareSupportImage(path); });
    FailureOr<QByteArray> prepared = co_await preparing;
    co_return prepared;
}

} // namespace kelvara::support
