#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace rlottie {
class Animation;
}

namespace kelvara::ui {

// The frames of one of our Lottie animations at one pixel size. Each file is parsed once per
// process and each frame rendered once, so any number of views playing it cost a drawn image.
class LottieFrames final {
public:
    // Shared by every caller of the same asset and size; null when the file is missing or
    // broken, said once per asset.
    static std::shared_ptr<LottieFrames> of(const QString &asset, int pixelSize);

    LottieFrames(std::shared_ptr<rlottie::Animation> animation, int pixelSize);
    ~LottieFrames();

    [[nodiscard]] int frameCount() const { return int(m_frames.size()); }
    [[nodiscard]] int durationMs() const { return m_durationMs; }
    // The frame showing `elapsedMs` into a loop that started at 0.
    [[nodiscard]] int frameAt(qint64 elapsedMs) const;
    // Clamped into the animation; rendered at the first call.
    [[nodiscard]] const QImage &frame(int index);

private:
    std::shared_ptr<rlottie::Animation> m_animation;
    int m_size;
    int m_durationMs;
    std::vector<QImage> m_frames; // null until first asked for
};

} // namespace kelvara::ui
