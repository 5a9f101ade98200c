#include "features/auth/ui/phone_entry_page.h"

#include "core/failures/failure.h"
#include "core/values/overloaded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
QString tr2(Language language, const QString &ru, const QString &en)
{
    return language == Language::ru ? ru : en;
}
} // namespace

bool canRequestCode(const ZqAuthState &state)
{
    return state.isFamiliarWithPolicy && state.isValidPhoneFormat && !isLoading(state.requestCodeStatus);
}

QString retryLaterText(int seconds, Language language)
{
    // The Russian text begins with a Latin "C", as the product has always shown it.
    return tr2(language, u"Cлишком много запросов, повторите через"_s, u"Too many requests, please try again in"_s)
           + u' ' + formatRetryDelay(seconds);
}

PhoneEntryPage::PhoneEntryPage(ZqAuthBloc &bloc, Language language, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_language(language), m_title(new QLabel(this)),
      m_country(new QComboBox(this)), m_phone(new QLineEdit(this)), m_failure(new QLabel(this)),
      m_consent(new QCheckBox(this)), m_proceed(new QPushButton(this))
{
    setObjectName(u"phoneEntryPage"_s);
    m_title->setObjectName(u"title"_s);
    m_title->setStyleSheet(u"font-size: 24px; font-weight: 600;"_s);
    m_country->setObjectName(u"country"_s);
    for (const PhoneCountry &country : phoneCountries())
        m_country->addItem(QIcon(u":/"_s + countryFlagAsset(country.country)), u"+"_s + country.callingCode);
    m_phone->setObjectName(u"phone"_s);
    m_phone->setInputMethodHints(Qt::ImhDigitsOnly);
    m_failure->setObjectName(u"failure"_s);
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet(u"color: #FB4141;"_s);
    m_failure->setContentsMargins(0, 16, 0, 0);
    m_consent->setObjectName(u"consent"_s);
    m_consent->setText(tr2(language, u"Я согласен с политикой обработки персональных данных и пользовательским соглашением"_s,
                           u"I agree to the personal data policy and the user agreement"_s));
    m_proceed->setObjectName(u"proceed"_s);
    m_proceed->setText(tr2(language, u"Продолжить"_s, u"Proceed"_s));
    auto *hint = new QLabel(tr2(language, u"Введите номер, привязанный к аккаунту на Торговой площадке Dravona"_s,
                                u"Enter the number linked to your account on Dravona marketplace"_s),
                            this);
    hint->setWordWrap(true);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_country, 150);
    row->addWidget(m_phone, 288);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addSpacing(24);
    column->addLayout(row);
    column->addSpacing(8);
    column->addWidget(hint);
    column->addWidget(m_failure);
    column->addSpacing(16);
    column->addWidget(m_consent);
    column->addSpacing(32);
    column->addWidget(m_proceed);
    column->addStretch();

    connect(m_country, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < phoneCountries().size())
            m_bloc.add(zq_auth_event::OnCountryChanged{phoneCountries()[index]});
    });
    connect(m_phone, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // The mask inserts its own characters and refuses digits beyond it.
        const QString shown = applyPhoneMask(m_bloc.state().selectedCountry.mask, typed);
        if (shown != typed)
            m_phone->setText(shown);
        m_bloc.add(zq_auth_event::OnPhoneChanged{shown});
    });
    connect(m_consent, &QCheckBox::clicked, this,
            [this] { m_bloc.add(zq_auth_event::ToggleIsFamiliarWithPolicy{}); });
    connect(m_proceed, &QPushButton::clicked, this, &PhoneEntryPage::submit);
    m_bloc.watch(this, [this](const ZqAuthState &state) { render(state); });
    m_bloc.effects(this, [this](const ZqAuthEffect &effect) { onEffect(effect); });
}

void PhoneEntryPage::render(const ZqAuthState &state)
{
    m_title->setText(state.zqAuthType == ZqAuthType::createAccount
                         ? tr2(m_language, u"Создание аккаунта"_s, u"Creating account"_s)
                         : tr2(m_language, u"Введите номер телефона"_s, u"Enter your phone number"_s));
    if (m_shownCountry != state.selectedCountry) {
        const bool changed = m_shownCountry.has_value();
        m_shownCountry = state.selectedCountry;
        m_country->setCurrentIndex(int(phoneCountries().indexOf(state.selectedCountry)));
        QString hint = state.selectedCountry.mask;
        m_phone->setPlaceholderText(hint.replace(u'#', u'0'));
        if (changed) {
            m_phone->clear();
            m_phone->setFocus();
        }
    }
    const auto *failed = std::get_if<RequestFailure>(&state.requestCodeStatus);
    m_failure->setVisible(failed && failed->failure);
    if (failed && failed->failure) {
        m_failure->setText(failed->failure->is<NoDeviceToSendFailure>()
                               ? tr2(m_language,
                                     u"Не удалось отправить код. Зарегистрируйтесь или войдите в профиль на Торговой площадке Dravona"_s,
                                     u"Unable to send the code. Please register or log in to your profile on the Dravona marketplace"_s)
                               : failureMessage(*failed->failure, m_language));
    }
    if (layout())
        layout()->activate(); // the notice's height changes with its text
    m_consent->setChecked(state.isFamiliarWithPolicy);
    m_proceed->setEnabled(canRequestCode(state));
    m_proceed->setText(isLoading(state.requestCodeStatus) ? u"…"_s
                                                          : tr2(m_language, u"Продолжить"_s, u"Proceed"_s));
}

void PhoneEntryPage::onEffect(const ZqAuthEffect &effect)
{
    std::visit(overloaded{
                   [&](const zq_auth_effect::OnCodeSent &sent) { Q_EMIT codeSent(sent.entity); },
                   [&](const zq_auth_effect::OnCaptchaNeeded &captcha) {
                       Q_EMIT captchaNeeded(captcha.phone, captcha.captcha);
                   },
                   [&](const zq_auth_effect::ShowWaitingToResendSendError &wait) {
                       const auto *seconds = wait.failure.as<TooManyRequestsFailure>();
                       Q_EMIT retryLater(retryLaterText(seconds ? seconds->seconds : 0, m_language));
                   },
                   [&](const zq_auth_effect::ShowUnknownErrorEffect &error) {
                       Q_EMIT errorDialogRequested(failureMessage(error.failure, m_language));
                   },
               },
               effect);
}

void PhoneEntryPage::submit()
{
    if (!canRequestCode(m_bloc.state()))
        return;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    Q_EMIT termsAccepted();
    m_bloc.add(zq_auth_event::RequestConfirmationCode{m_phone->text()});
}

void PhoneEntryPage::keyPressEvent(QKeyEvent *event)
{
    // The main Enter key only; the keypad's Enter does nothing here.
    if (event->key() == Qt::Key_Return && !(event->modifiers() & Qt::KeypadModifier)) {
        submit();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kelvara::auth
