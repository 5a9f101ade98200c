#pragma once

#include "features/participants/domain/participants_texts.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// A question about one participant on the dialog veil over the host: a 360 px card with the
// question, the confirming button and the keeping button below it. `confirmed` runs only when
// the confirming button is pressed; the keeping button, Esc, a tap outside the card or
// dismiss() close it without a call. It goes once answered.
class ParticipantConfirmDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    // The question is prefix + name + suffix; each text is read again on a language switch.
    struct Texts {
        QString ParticipantsTexts::*prefix;
        QString ParticipantsTexts::*suffix;
        QString ParticipantsTexts::*confirm;
        QString ParticipantsTexts::*keep;
    };
    ParticipantConfirmDialog(const Texts &texts, const QString &name,
                             std::function<void()> confirmed);

    [[nodiscard]] QString question() const;
    // Closes without an answer (e.g. the participant went away meanwhile).
    void dismiss();

    // Shows the dialog over host; the veil owns it.
    static ParticipantConfirmDialog *open(QWidget *host, const Texts &texts, const QString &name,
                                          std::function<void()> confirmed);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void close(bool confirm);

    std::function<void()> m_confirmed;
    ui::KitLabel *m_question;
    ui::PriorityButton *m_confirm;
    ui::PriorityButton *m_keep;
};

// "Ban" / "Keep", opened by the row menus.
ParticipantConfirmDialog *openBanParticipantDialog(QWidget *host, const QString &name,
                                                   std::function<void()> confirmed);
// "Delete" / "Keep", opened by the row menus.
ParticipantConfirmDialog *openRemoveParticipantDialog(QWidget *host, const QString &name,
                                                      std::function<void()> confirmed);
// "Yes" / "No", opened by a banned user's row.
ParticipantConfirmDialog *openUnbanParticipantDialog(QWidget *host, const QString &name,
                                                     std::function<void()> confirmed);

} // namespace kelvara::room
