#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <optional>

class QVariantAnimation;

namespace kelvara::ui {

class LoadingSpinner;

// A borderless text button: the label, with an optional icon before or after it, brighter under
// the pointer, greyed without a tap callback; a 20 px spinner takes the label's place while
// busy. The two cross-fade over 200 ms and the size follows over 50 ms.
class AppTextButton final : public KitControl {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;
    static constexpr int kResizeMs = 50;
    enum class IconPosition { before, after };

    explicit AppTextButton(QString label = {}, QWidget *parent = nullptr);
    void setLabel(QString label);
    [[nodiscard]] const QString &label() const { return m_label; }
    // An SVG asset tinted in the label's colour; none: the label alone.
    void setIcon(std::optional<QString> asset, IconPosition position = IconPosition::before);
    [[nodiscard]] const std::optional<QString> &icon() const { return m_icon; }
    void setBusyState(bool busy);
    QColor labelColor() const;
    [[nodiscard]] qreal busyFade() const { return m_fade; } // 0 label .. 1 ring
    void finishAnimations();
    QSize sizeHint() const override;
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    [[nodiscard]] QSize contentSize(bool busy) const;
    void placeSpinner();

    QString m_label;
    std::optional<QString> m_icon;
    IconPosition m_iconPosition = IconPosition::before;
    LoadingSpinner *m_spinner = nullptr;
    qreal m_fade = 0;
    qreal m_grow = 0; // 0 the label's size .. 1 the ring's
    QVariantAnimation *m_fadeAnim;
    QVariantAnimation *m_growAnim;
};

} // namespace kelvara::ui
