#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kelvara::home {

// The online-support popup: a blurred, darkened home with a card at the right edge that slides
// in, its title row and the support chat screen under it.
class SupportPopup final : public QWidget {
    Q_OBJECT
public:
    // makeScreen may be empty while no support chat runs: the card says so.
    static SupportPopup *show(QWidget *host, const std::function<QWidget *()> &makeScreen);

    [[nodiscard]] QRect cardRect() const;
    [[nodiscard]] QWidget *screen() const { return m_screen; }
    void finishAnimations();
    void close();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    SupportPopup(const QPixmap &behind, const std::function<QWidget *()> &makeScreen);
    void placeCard();

    QPixmap m_behind;
    QWidget *m_card;
    QWidget *m_screen = nullptr;
    qreal m_slide = 0; // 0 off the right edge .. 1 in place
    QPointer<QVariantAnimation> m_slideIn;
};

} // namespace kelvara::home
