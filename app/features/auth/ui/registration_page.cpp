#include "features/auth/ui/registration_page.h"

#include "base/failures/failure.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/keyboard/form_keys.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

RegistrationPage::RegistrationPage(ZqAuthRegistrationBloc &bloc, std::function<void()> back,
                                   QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_nameField(new ui::AppTextField({}))
    , m_emailField(new ui::AppTextField({.keepMessageLine = true}))
    , m_start(localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                  ui::PriorityButtonStyle::primary),
                           &ui::PriorityButton::setLabel, &AuthTexts::startWork))
{
    setObjectName(u"registrationPage"_s);
    auto *step = new AuthStepPage({}, std::move(back), this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(step);
    QVBoxLayout *content = step->content();
    content->addSpacing(24);
    m_nameField->setObjectName(u"nameField"_s);
    m_nameField->input()->setObjectName(u"name"_s);
    guardNameInput(static_cast<QLineEdit *>(m_nameField->input()));
    content->addWidget(m_nameField);
    content->addSpacing(24);
    m_emailField->setObjectName(u"emailField"_s);
    m_emailField->input()->setObjectName(u"email"_s);
    content->addWidget(m_emailField);
    content->addSpacing(32);
    m_start->setObjectName(u"startWork"_s);
    m_start->setButtonWidth(-1);
    content->addWidget(m_start);

    connect(m_nameField, &ui::AppTextField::textChanged, this, [this](const QString &name) {
        m_bloc.add(zq_registration_event::OnNameChanged{name});
    });
    connect(m_emailField, &ui::AppTextField::textChanged, this, [this](const QString &email) {
        m_bloc.add(zq_registration_event::OnEmailChanged{email});
    });
    m_bloc.watch(this, [this](const ZqAuthRegistrationState &state) { render(state); });
    onLanguageChange(this, [this, step] {
        step->setTitle(textsOf<AuthTexts>(this).creatingAccount);
        m_nameField->setLabel(textsOf<AuthTexts>(this).yourName);
        m_nameField->setHint(textsOf<AuthTexts>(this).enterYourName);
        m_nameField->setHelperText(textsOf<AuthTexts>(this).nameChangeableBeforeMeetings);
        m_emailField->setLabel(textsOf<AuthTexts>(this).yourEmail);
        m_emailField->setHint(textsOf<AuthTexts>(this).enterYourEmail);
        showFieldErrors(m_bloc.state());
    });
    m_bloc.effects(this, [this](const ZqAuthRegistrationEffect &effect) {
        Q_EMIT errorDialogRequested(failureMessage(effect.failure, languageOf(this)));
    });
    ui::focusWhenShown(m_nameField->input());
    ui::setDefaultButton(this, m_start);
}

void RegistrationPage::showFieldErrors(const ZqAuthRegistrationState &state)
{
    m_nameField->setErrorText(
        state.nameFailure ? std::optional(failureMessage(*state.nameFailure, languageOf(this)))
                          : std::nullopt);
    // Whatever the e-mail's failure, the field says the address is wrong.
    m_emailField->setErrorText(
        state.emailFailure
            ? std::optional(failureMessage(Failure(InvalidEmailFailure{}), languageOf(this)))
            : std::nullopt);
}

void RegistrationPage::render(const ZqAuthRegistrationState &state)
{
    showFieldErrors(state);
    const bool loading = isLoading(state.createUserStatus);
    const bool canStart = !m_nameField->text().isEmpty() && !loading;
    m_start->setOnTap(canStart ? std::function<void()>([this] {
        m_bloc.add(zq_registration_event::CreateUserInfo{});
    })
                               : nullptr);
    m_start->setBusyState(loading);
    if (isSucceeded(state.createUserStatus) && state.userEntity)
        Q_EMIT accountCreated(*state.userEntity);
}

} // namespace kelvara::auth
