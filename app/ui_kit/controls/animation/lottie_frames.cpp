#include "ui_kit/controls/animation/lottie_frames.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/kit_fonts.h"

#include <QFile>
#include <QHash>

#include <rlottie.h>

#include <algorithm>

namespace kelvara::ui {

namespace {

constexpr qint64 kMaxLottieBytes = qint64(2) * 1024 * 1024; // our files are a few kilobytes

// Null for a file that could not be read, so it is tried and reported once.
std::shared_ptr<rlottie::Animation> parsed(const QString &asset)
{
    static QHash<QString, std::shared_ptr<rlottie::Animation>> animations;
    if (const auto known = animations.constFind(asset); known != animations.cend())
        return *known;
    registerKitFonts(); // makes the embedded assets available
    std::shared_ptr<rlottie::Animation> animation;
    QFile file(assetPath(asset));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLottieBytes) {
        qWarning("Cannot read animation %s", qUtf8Printable(asset));
    } else {
        animation = rlottie::Animation::loadFromData(file.readAll().toStdString(),
                                                     asset.toStdString(), "", false);
        if (!animation || animation->totalFrame() == 0) {
            qWarning("Broken animation %s", qUtf8Printable(asset));
            animation.reset();
        }
    }
    animations.insert(asset, animation);
    return animation;
}

} // namespace

std::shared_ptr<LottieFrames> LottieFrames::of(const QString &asset, int pixelSize)
{
    static QHash<std::pair<QString, int>, std::shared_ptr<LottieFrames>> rendered;
    const std::pair key(asset, pixelSize);
    if (const auto known = rendered.constFind(key); known != rendered.cend())
        return *known;
    auto animation = parsed(asset);
    auto frames = animation ? std::make_shared<LottieFrames>(std::move(animation), pixelSize)
                            : std::shared_ptr<LottieFrames>();
    rendered.insert(key, frames);
    return frames;
}

LottieFrames::LottieFrames(std::shared_ptr<rlottie::Animation> animation, int pixelSize)
    : m_animation(std::move(animation))
    , m_size(pixelSize)
    , m_durationMs(std::max(1, int(m_animation->duration() * 1000)))
    , m_frames(m_animation->totalFrame())
{
}

LottieFrames::~LottieFrames() = default;

int LottieFrames::frameAt(qint64 elapsedMs) const
{
    return int(elapsedMs % m_durationMs * frameCount() / m_durationMs);
}

const QImage &LottieFrames::frame(int index)
{
    const auto at = size_t(std::clamp(index, 0, frameCount() - 1));
    QImage &image = m_frames[at];
    if (image.isNull()) {
        image = QImage(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(m_size),
                                 size_t(m_size), size_t(image.bytesPerLine()));
        m_animation->renderSync(at, surface);
    }
    return image;
}

} // namespace kelvara::ui
