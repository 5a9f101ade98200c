#pragma once

#include "base/language.h"
#include "features/auth/state/zq_auth_bloc.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QVariantAnimation;
class QVBoxLayout;

namespace kelvara::ui {
class AppDropdown;
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::auth {

class AuthStepPage;
class PolicyConsentRow;

// Whether the phone step may ask for a code now.
[[nodiscard]] bool canRequestCode(const ZqAuthState &state);

// The retry-later text of a wait the marketplace imposed.
[[nodiscard]] QString retryLaterText(int seconds, Language language);

// What the phone step hands to the rest of the sign-in.
struct PhoneStepActions {
    std::function<void()> back;
    std::function<void()> openMarketplace;
    std::function<void(const QString &asset, const QString &title)> openDocument;
};

// The phone step: country, masked number, consent, "Proceed". Renders the
// holder's state, hands the user's input to it and reports its effects.
class PhoneEntryPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFailureRegionMs = 200;

    PhoneEntryPage(ZqAuthBloc &bloc, PhoneStepActions actions = {}, QWidget *parent = nullptr);

Q_SIGNALS:
    void codeSent(const kelvara::auth::ConfirmationCodeEntity &entity);
    void captchaNeeded(const QString &phone, const QString &captcha);
    void retryLater(const QString &text);
    void errorDialogRequested(const QString &message);
    void termsAccepted(); // the code request accepts the terms of use

private:
    void showTitle(const ZqAuthState &state);
    void render(const ZqAuthState &state);
    void showFailure(const ZqAuthState &state);
    void animateFailureRegion(int height);
    void onEffect(const ZqAuthEffect &effect);
    void submit();
    void keyPressEvent(QKeyEvent *event) override;

    ZqAuthBloc &m_bloc;
    PhoneStepActions m_actions;
    AuthStepPage *m_step;
    ui::AppDropdown *m_country;
    ui::AppTextField *m_phoneField;
    QLineEdit *m_phone;
    QWidget *m_failureBox;
    QVBoxLayout *m_failureRegion;
    QVariantAnimation *m_regionHeight;
    QWidget *m_failure = nullptr;
    PolicyConsentRow *m_consent;
    ui::PriorityButton *m_proceed;
    std::optional<PhoneCountry> m_shownCountry;
    std::optional<RequestStatus> m_shownStatus;
};

} // namespace kelvara::auth
