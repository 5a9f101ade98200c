#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QColor>

#include <functional>

namespace kelvara::room {

// The participant card's round action: a 48 px filled disc with a 24 px icon and a 12 px
// caption 8 px below; without a handler it is disabled and drawn in the disabled colours.
class ParticipantMenuButton final : public ui::KitControl {
    Q_OBJECT
public:
    ParticipantMenuButton(QString iconAsset, QString label, QColor iconColour,
                          QColor backgroundColour, std::function<void()> onTap,
                          QWidget *parent = nullptr);

    void setLook(QString iconAsset, QString label, QColor iconColour, QColor backgroundColour,
                 std::function<void()> onTap);
    [[nodiscard]] const QString &iconAsset() const { return m_icon; }
    [[nodiscard]] const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_icon;
    QString m_label;
    QColor m_iconColour;
    QColor m_background;
};

} // namespace kelvara::room
