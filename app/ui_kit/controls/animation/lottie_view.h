#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace kelvara::ui {

class LottieFrames;

// Plays one of our Lottie animations (such as "assets/lottie/reactions/recording.json")
// in a loop; a broken file draws nothing and says so once.
class LottieView final : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString &asset, int size, QWidget *parent = nullptr);
    ~LottieView() override;
    bool isValid() const { return bool(m_frames); }
    int frameCount() const;
    void setFrame(int frame); // stops the loop at that frame (pictures and tests)
    QImage frameImage() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void showFrame(int frame);
    std::shared_ptr<LottieFrames> m_frames;
    int m_frame = 0;
    QVariantAnimation *m_clock = nullptr;
};

} // namespace kelvara::ui
