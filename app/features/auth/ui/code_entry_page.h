#pragma once

#include "core/texts/language.h"
#include "features/auth/state/zq_auth_confirmation_bloc.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara::auth {

// The code step: the code field, the resend countdown and "Send again".
// Reports where the sign-in goes next through its signals.
class CodeEntryPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;

    CodeEntryPage(ZqAuthConfirmationBloc &bloc, int ttlSeconds, Language language,
                  QWidget *parent = nullptr);

    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }

Q_SIGNALS:
    void captchaNeeded(const QString &phone, const QString &captcha);
    void twoFactorNeeded();
    void userAlreadyExists(const kelvara::models::UserInfoModel &user,
                           const kelvara::models::TokensInfoEntity &tokens);
    void registrationNeeded(const QString &phone, const kelvara::models::TokensInfoEntity &tokens);

private:
    void render(const ZqAuthConfirmationState &state);
    void onEffect(const ZqAuthConfirmationEffect &effect);
    void startCountdown(int seconds);
    void tick();
    void showCountdown();

    ZqAuthConfirmationBloc &m_bloc;
    Language m_language;
    QLabel *m_title;
    QLineEdit *m_code;
    QLabel *m_failure;
    QLabel *m_countdown;
    QPushButton *m_sendAgain;
    QTimer m_countdownTimer;
    int m_secondsLeft = 0;
    ZqAuthConfirmationState m_previous;
};

} // namespace kelvara::auth
