#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <functional>

class QVariantAnimation;

namespace kelvara::ui {

// The 52 x 32 on/off toggle. It never changes its own value: the caller sets the new one.
class AppSwitch final : public KitControl {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 140;
    static constexpr int kFadeMs = 200;
    explicit AppSwitch(bool value, QWidget *parent = nullptr);
    void setOnChanged(std::function<void(bool)> onChanged);
    void setValue(bool value);
    void setLoading(bool loading);
    bool value() const { return m_value; }
    QColor trackColor() const;
    qreal thumbPosition() const { return m_thumb; } // 0 left .. 1 right
    QPainterPath focusRingShape() const override;
    // Jumps animations to their end (pictures and tests).
    void finishAnimations();

protected:
    void paintEvent(QPaintEvent *) override;
    Qt::CursorShape idleCursor() const override { return Qt::ForbiddenCursor; }

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    qreal m_thumb;
    qreal m_spinnerFade = 0;
    QColor m_trackFrom, m_trackTo;
    qreal m_trackT = 1;
    QVariantAnimation *m_slide;
    QVariantAnimation *m_fade;
};

// The toolkit's plain switch, drawn at 90 % in a 24 px high box: a thin track under a
// round thumb, accent coloured when on. Like AppSwitch it never changes its own value.
class StandardSwitch final : public KitControl {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 200;
    explicit StandardSwitch(bool value, QWidget *parent = nullptr);
    void setOnChanged(std::function<void(bool)> onChanged);
    void setValue(bool value);
    bool value() const { return m_value; }
    QColor thumbColor() const;
    QColor trackColor() const;
    QRectF thumbRect() const;
    void finishAnimations();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    qreal m_thumb; // 0 left .. 1 right
    QVariantAnimation *m_slide;
};

// The round selection mark: white fill and a 6 px violet ring when selected.
class RadioDot final : public KitControl {
    Q_OBJECT
public:
    static constexpr int kAnimMs = 150;
    explicit RadioDot(bool selected, QWidget *parent = nullptr);
    void setSelected(bool selected);
    qreal ringWidth() const;
    QColor fillColor() const;
    void finishAnimations();
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_selected;
    qreal m_t; // 0 unselected .. 1 selected
    QVariantAnimation *m_anim;
};

// A tappable single-choice row: a radio dot, a 12 px gap and the label, 15 px above and below.
class RadioOptionRow final : public KitControl {
    Q_OBJECT
public:
    RadioOptionRow(bool selected, QString label, QWidget *parent = nullptr);
    void setSelected(bool selected);
    RadioDot *dot() const { return m_dot; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QRectF labelRect() const;
    QString m_label;
    RadioDot *m_dot;
};

// A radio with an optional label, in a value group or as a single flag. A tap on the radio
// reports its effective value; a tap on the label reports the value as given (may be empty).
class LabeledRadio final : public KitControl {
    Q_OBJECT
public:
    LabeledRadio(std::optional<QString> value, std::optional<QString> groupValue, bool selected,
                 QString label, QWidget *parent = nullptr);
    void setOnChanged(std::function<void(std::optional<QString>)> onChanged);
    // A hint view (as a rule a HintTooltip around an icon) 12 px after the row, centred on it.
    void setHint(QWidget *hint);
    bool isSelected() const;
    QColor radioColor() const;
    QSize sizeHint() const override;
    QRect radioRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSize rowSize() const;
    QWidget *m_hint = nullptr;
    std::optional<QString> m_value, m_group;
    bool m_selected;
    QString m_label;
    std::function<void(std::optional<QString>)> m_onChanged;
};

// A labelled 20 x 20 check box; the whole control toggles.
class LabeledCheckbox final : public KitControl {
    Q_OBJECT
public:
    LabeledCheckbox(std::optional<bool> value, QString label, QWidget *parent = nullptr);
    void setOnChanged(std::function<void(bool)> onChanged);
    void setValue(std::optional<bool> value);
    [[nodiscard]] std::optional<bool> value() const { return m_value; }
    QColor borderColor() const;
    std::optional<QColor> fillColor() const;
    QSize sizeHint() const override;
    QRect boxRect() const { return {2, (height() - 20) / 2, 20, 20}; }
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void activate() override;

private:
    std::optional<bool> m_value;
    QString m_label;
    std::function<void(bool)> m_onChanged;
};

// A standard check box, a 4 px gap and a wrapping brand-font label; any tap on the row
// calls onToggle, and the caller flips the value.
class ConsentCheckboxRow final : public KitControl {
    Q_OBJECT
public:
    ConsentCheckboxRow(bool value, QString label, QWidget *parent = nullptr);
    void setOnToggle(std::function<void()> onToggle) { setOnTap(std::move(onToggle)); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }
    QRectF labelRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_value;
    QString m_label;
};

} // namespace kelvara::ui
