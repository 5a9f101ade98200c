#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace rlottie {
class Animation;
}

namespace kelvara::ui {

// Plays one of our Lottie animations (such as "assets/lottie/reactions/recording.json")
// in a loop; a broken file draws nothing and says so once.
class LottieView final : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString &asset, int size, QWidget *parent = nullptr);
    ~LottieView() override;
    bool isValid() const { return bool(m_animation); }
    int frameCount() const;
    void setFrame(int frame); // stops the loop at that frame (pictures and tests)
    QImage frameImage() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void render(int frame);
    std::unique_ptr<rlottie::Animation> m_animation;
    QImage m_frame;
    QVariantAnimation *m_clock = nullptr;
};

} // namespace kelvara::ui
