#pragma once

#include "core/texts/language.h"
#include "features/auth/state/zq_auth_bloc.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara::auth {

// Whether the phone step may ask for a code now.
[[nodiscard]] bool canRequestCode(const ZqAuthState &state);

// The retry-later text of a wait the marketplace imposed.
[[nodiscard]] QString retryLaterText(int seconds, Language language);

// The phone step: country, masked number, consent, "Proceed". Renders the
// holder's state, hands the user's input to it and reports its effects.
class PhoneEntryPage final : public QWidget {
    Q_OBJECT
public:
    PhoneEntryPage(ZqAuthBloc &bloc, Language language, QWidget *parent = nullptr);

Q_SIGNALS:
    void codeSent(const kelvara::auth::ConfirmationCodeEntity &entity);
    void captchaNeeded(const QString &phone, const QString &captcha);
    void retryLater(const QString &text);
    void errorDialogRequested(const QString &message);
    void termsAccepted(); // the code request accepts the terms of use

private:
    void render(const ZqAuthState &state);
    void onEffect(const ZqAuthEffect &effect);
    void submit();
    void keyPressEvent(QKeyEvent *event) override;

    ZqAuthBloc &m_bloc;
    Language m_language;
    QLabel *m_title;
    QComboBox *m_country;
    QLineEdit *m_phone;
    QLabel *m_failure;
    QCheckBox *m_consent;
    QPushButton *m_proceed;
    std::optional<PhoneCountry> m_shownCountry;
};

} // namespace kelvara::auth
