#pragma once

#include "ui_kit/painting/shapes.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace kelvara::ui {

// Tracks whether the mouse is over it and shows the click cursor while it is; the area
// takes the hover for its region.
class PressableArea final : public QWidget {
    Q_OBJECT
public:
    explicit PressableArea(QWidget *parent = nullptr);
    bool hovered() const { return m_hovered; }

Q_SIGNALS:
    void hoveredChanged(bool hovered);

protected:
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    bool m_hovered = false;
};

// The bubble itself: placed in the window's overlay beside its control.
class HintBubble final : public QWidget {
    Q_OBJECT
public:
    HintBubble(QWidget *overlay, QString message, HintSide side, qreal maxWidth);
    void placeBeside(const QWidget *control, qreal gap);
    qreal arrowOffset() const { return m_arrowOffset; }
    void setOpacity(qreal opacity);
    [[nodiscard]] qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_message;
    HintSide m_side;
    qreal m_maxWidth;
    qreal m_arrowOffset = 0;
    qreal m_opacity = 1;
    QSizeF m_text;
};

// Shows a hint bubble beside its control while the mouse is over it, or while forced.
class HintTooltip final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;
    struct Options {
        HintSide side = HintSide::top;
        qreal gap = 4;
        qreal maxWidth = 300;
        bool enabled = true;
        std::optional<bool> forced;
    };
    // The hint lives as long as the control.
    static HintTooltip *attach(QWidget *control, QString message, Options options);
    static HintTooltip *attach(QWidget *control, QString message)
    {
        return attach(control, std::move(message), Options{});
    }

    void setForced(std::optional<bool> forced);
    void setMessage(QString message);
    bool isShown() const { return m_bubble != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HintTooltip(QWidget *control, QString message, Options options);
    void show();
    void hide();

    QPointer<QWidget> m_control;
    QString m_message;
    Options m_options;
    QPointer<HintBubble> m_bubble;
    QVariantAnimation *m_fade;
};

} // namespace kelvara::ui
