#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

class QVariantAnimation;

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::meetings {

// The "New video meeting" card: a picture darkened towards its foot, where the title and the
// subtitle stand; the shade rises while the pointer is over it. A tap runs the card's action.
class NewVideoMeetingCard final : public ui::KitControl {
    Q_OBJECT
public:
    explicit NewVideoMeetingCard(QWidget *parent = nullptr);

    // 0 at rest, 1 with the pointer over the card; between the two while it changes.
    [[nodiscard]] qreal hoverShade() const { return m_shade; }
    void finishAnimations();

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void shadeTo(qreal target);

    QPixmap m_picture;
    QVariantAnimation *m_shadeAnimation;
    qreal m_shade = 0;
};

// A flat card of the home's action row: a title over a subtitle; a press runs the action.
class MeetingTypeCard final : public ui::KitControl {
    Q_OBJECT
public:
    MeetingTypeCard(QString title, QString subtitle, QWidget *parent = nullptr);
    void setTexts(QString title, QString subtitle);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ui::KitLabel *m_title;
    ui::KitLabel *m_subtitle;
};

} // namespace kelvara::meetings
