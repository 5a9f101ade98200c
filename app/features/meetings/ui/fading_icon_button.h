#pragma once

#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace kelvara::ui {
class SvgIconButton;
}

namespace kelvara::meetings {

// An icon button that fades out over 250 ms when it has nothing to do and back in when it has;
// a faded one takes no taps. With the kit's animations off it just shows or hides.
class FadingIconButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 250;

    FadingIconButton(const QString &asset, int size, QWidget *parent = nullptr);
    // None: faded out.
    void setOnTap(std::function<void()> onTap);
    [[nodiscard]] qreal opacity() const;
    [[nodiscard]] ui::SvgIconButton *button() const { return m_button; }

private:
    ui::SvgIconButton *m_button;
    QGraphicsOpacityEffect *m_effect;
    QVariantAnimation *m_fade;
    bool m_shown = true;
};

} // namespace kelvara::meetings
