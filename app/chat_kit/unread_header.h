#pragma once

#include "ui_kit/theme/text_style.h"

#include <QWidget>

namespace kelvara::chat_kit {

// The full-width band above the first unread message, with its label centred.
class UnreadHeader final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor background;
        ui::TextStyle textStyle; // its colour is the label's
    };
    UnreadHeader(const QString &label, Look look, int topMargin, QWidget *parent = nullptr);
    QRect bandRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Look m_look;
    int m_topMargin;
};

} // namespace kelvara::chat_kit
