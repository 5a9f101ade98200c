#pragma once

#include "base/time/delay_timer.h"
#include "features/auth/state/zq_auth_confirmation_bloc.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::auth {

class ConfirmationCodeField;

// The code step: six digit cells, the refusal's message and "Resend" once the wait is
// over. Reports where the sign-in goes next through its signals.
class CodeEntryPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClearDelayMs = 1000;

    CodeEntryPage(ZqAuthConfirmationBloc &bloc, int ttlSeconds, std::function<void()> back = {},
                  QWidget *parent = nullptr);

Q_SIGNALS:
    void captchaNeeded(const QString &phone, const QString &captcha);
    void twoFactorNeeded();
    void userAlreadyExists(const kelvara::models::UserInfoModel &user,
                           const kelvara::models::TokensInfoEntity &tokens);
    void registrationNeeded(const QString &phone, const kelvara::models::TokensInfoEntity &tokens);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render(const ZqAuthConfirmationState &state);
    void onEffect(const ZqAuthConfirmationEffect &effect);
    void startCountdown(int seconds);
    void tick();
    void showResend();

    ZqAuthConfirmationBloc &m_bloc;
    ConfirmationCodeField *m_code;
    ui::KitLabel *m_failure;
    QVBoxLayout *m_resendSlot;
    ui::PriorityButton *m_resend = nullptr;
    DelayTimer m_countdownTimer;
    int m_secondsLeft = 0;
    ZqAuthConfirmationState m_previous;
};

} // namespace kelvara::auth
