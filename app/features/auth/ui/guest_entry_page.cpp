#include "features/auth/ui/guest_entry_page.h"

#include "base/failures/failure.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/domain/display_name_rules.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/keyboard/form_keys.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

GuestEntryPage::GuestEntryPage(GuestAuthBloc &bloc, std::function<void()> back,
                               OpenDocument openDocument, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_nameField(new ui::AppTextField({.maxLength = 50, .keepMessageLine = true}))
    , m_name(static_cast<QLineEdit *>(m_nameField->input()))
    , m_consent(new PolicyConsentRow(
          false,
          [this] {
              m_consentGiven = !m_consentGiven;
              refresh();
          },
          std::move(openDocument)))
    , m_proceed(localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                    ui::PriorityButtonStyle::primary),
                             &ui::PriorityButton::setLabel, &AuthTexts::proceed))
{
    setObjectName(u"guestEntryPage"_s);
    auto *screen = new SignInScreen(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(screen);
    QVBoxLayout *column = screen->column();
    column->addWidget(localizeText(makeCardTitle({}, screen->card()), &ui::KitLabel::setText,
                                   &AuthTexts::loginAsGuest));
    column->addSpacing(24);
    m_nameField->setObjectName(u"nameField"_s);
    m_name->setObjectName(u"name"_s);
    guardNameInput(m_name);
    column->addWidget(m_nameField);
    column->addSpacing(16);
    column->addWidget(m_consent);
    column->addSpacing(32);
    m_proceed->setObjectName(u"submit"_s);
    m_proceed->setButtonWidth(-1);
    column->addWidget(m_proceed);
    column->addSpacing(16);
    auto *backButton =
        localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                            ui::PriorityButtonStyle::primaryInvert, screen->card()),
                     &ui::PriorityButton::setLabel, &AuthTexts::back);
    backButton->setObjectName(u"back"_s);
    backButton->setButtonWidth(-1);
    backButton->setOnTap(std::move(back));
    column->addWidget(backButton);
    column->addSpacing(8);

    onLanguageChange(m_nameField, [this] {
        m_nameField->setLabel(textsOf<AuthTexts>(this).yourName);
        m_nameField->setHint(textsOf<AuthTexts>(this).enterYourName);
        m_nameField->setHelperText(textsOf<AuthTexts>(this).nameChangeableBeforeMeetings);
        if (!m_name->text().isEmpty())
            showNameError();
    });
    connect(m_nameField, &ui::AppTextField::textChanged, this, [this] {
        showNameError();
        refresh();
    });
    connect(m_nameField, &ui::AppTextField::submitted, this, [this] {
        if (canSubmit())
            submit();
    });
    m_bloc.watch(this, [this](const GuestAuthState &state) {
        if (!m_handedOn && isSucceeded(state.authStatus) && state.guestAuthToken) {
            m_handedOn = true;
            Q_EMIT credentialsReceived(*state.guestAuthToken);
        }
        // Told once per attempt: the state may be published again unchanged.
        if (m_signingIn && isFailed(state.authStatus)) {
            const Failure *failure = failureIn(state.authStatus);
            Q_EMIT errorDialogRequested(failureMessage(
                failure ? *failure : Failure(GuestSignInFailure{}), languageOf(this)));
        }
        m_signingIn = isLoading(state.authStatus);
        refresh();
    });
    ui::focusWhenShown(m_name); // Enter in the field submits through its own signal
}

void GuestEntryPage::setUserLoading(bool loading)
{
    m_userLoading = loading;
    if (!loading)
        m_handedOn = false; // a failed user load lets the guest try again
    refresh();
}

bool GuestEntryPage::canSubmit() const
{
    const bool loading = m_userLoading || isLoading(m_bloc.state().authStatus);
    return !loading && m_consentGiven && m_name->text().trimmed().size() >= 2;
}

void GuestEntryPage::showNameError()
{
    m_nameField->setErrorText(guestNameError(m_name->text(), languageOf(this)));
}

void GuestEntryPage::refresh()
{
    m_consent->setChecked(m_consentGiven);
    m_proceed->setOnTap(canSubmit() ? std::function<void()>([this] { submit(); }) : nullptr);
    m_proceed->setBusyState(m_userLoading || isLoading(m_bloc.state().authStatus));
}

void GuestEntryPage::submit()
{
    if (guestNameError(m_name->text(), languageOf(this)))
        return;
    m_bloc.add(GuestAuthEvent{m_name->text().trimmed()});
}

} // namespace kelvara::auth
