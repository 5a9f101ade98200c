#include "features/auth/ui/phone_entry_page.h"

#include "base/failures/failure.h"
#include "base/values/overloaded.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/send_code_failure_notice.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/keyboard/form_keys.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
std::vector<ui::DropdownItem> countryItems()
{
    std::vector<ui::DropdownItem> items;
    for (qsizetype i = 0; i < phoneCountries().size(); ++i) {
        const PhoneCountry &country = phoneCountries()[i];
        items.push_back({.value = int(i),
                         .label = u"+"_s + country.callingCode,
                         .leadingPicture = countryFlagAsset(country.country)});
    }
    return items;
}

QString maskHint(QString mask)
{
    return mask.replace(u'#', u'0');
}
} // namespace

bool canRequestCode(const ZqAuthState &state)
{
    return state.isFamiliarWithPolicy && state.isValidPhoneFormat &&
           !isLoading(state.requestCodeStatus);
}

QString retryLaterText(int seconds, Language language)
{
    return textsIn<AuthTexts>(language).tooManyRequestsRetryIn + u' ' + formatRetryDelay(seconds);
}

PhoneEntryPage::PhoneEntryPage(ZqAuthBloc &bloc, PhoneStepActions actions, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_actions(std::move(actions))
    , m_step(new AuthStepPage(QString(), m_actions.back, this))
    , m_country(new ui::AppDropdown(countryItems(), 0, {}))
    , m_phoneField(new ui::AppTextField({.hint = maskHint(bloc.state().selectedCountry.mask)}))
    , m_phone(static_cast<QLineEdit *>(m_phoneField->input()))
    , m_failureBox(new QWidget)
    , m_failureRegion(new QVBoxLayout)
    , m_regionHeight(new QVariantAnimation(this))
    , m_consent(new PolicyConsentRow(
          false, [this] { m_bloc.add(zq_auth_event::ToggleIsFamiliarWithPolicy{}); },
          m_actions.openDocument))
    , m_proceed(localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                    ui::PriorityButtonStyle::primary),
                             &ui::PriorityButton::setLabel, &AuthTexts::proceed))
{
    setObjectName(u"phoneEntryPage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_step);
    m_country->setObjectName(u"country"_s);
    m_phoneField->setObjectName(u"phoneField"_s);
    m_phone->setObjectName(u"phone"_s);
    m_phone->setInputMethodHints(Qt::ImhDigitsOnly);
    m_proceed->setObjectName(u"proceed"_s);
    m_proceed->setButtonWidth(-1);

    QVBoxLayout *content = m_step->content();
    content->addSpacing(24);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The dropdown's label sits above its box; the field's box lines up with that box.
    row->addWidget(m_country, 150);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->setContentsMargins(0, 0, 0, 0);
    fieldColumn->addStretch();
    fieldColumn->addWidget(m_phoneField);
    row->addLayout(fieldColumn, 288);
    content->addLayout(row);
    content->addSpacing(8);
    auto *hint = ui::makeTextWithLink({}, {}, m_actions.openMarketplace, this);
    onLanguageChange(hint, [hint] {
        ui::setTextWithLink(hint, textsOf<AuthTexts>(hint).phoneLinkedToAccountOn,
                            textsOf<AuthTexts>(hint).marketplace);
    });
    hint->setObjectName(u"marketplaceHint"_s);
    content->addWidget(hint);
    m_failureRegion->setContentsMargins(0, 0, 0, 0);
    m_failureBox->setObjectName(u"failureRegion"_s);
    m_failureBox->setLayout(m_failureRegion);
    m_failureBox->setMaximumHeight(0);
    content->addWidget(m_failureBox);
    m_regionHeight->setDuration(kFailureRegionMs);
    m_regionHeight->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_regionHeight, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { m_failureBox->setMaximumHeight(height.toInt()); });
    // Once grown, the region takes what its notice needs at any width.
    connect(m_regionHeight, &QVariantAnimation::finished, this, [this] {
        if (m_regionHeight->endValue().toInt() > 0)
            m_failureBox->setMaximumHeight(QWIDGETSIZE_MAX);
    });
    content->addSpacing(16);
    content->addWidget(m_consent);
    content->addSpacing(32);
    content->addWidget(m_proceed);

    m_country->setOnChanged([this](const QVariant &value) {
        const int index = value.toInt();
        if (value.isValid() && index >= 0 && index < phoneCountries().size())
            m_bloc.add(zq_auth_event::OnCountryChanged{phoneCountries()[index]});
    });
    connect(m_phone, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // The mask inserts its own characters and refuses digits beyond it.
        const QString shown = applyPhoneMask(m_bloc.state().selectedCountry.mask, typed);
        if (shown != typed)
            m_phone->setText(shown);
        m_bloc.add(zq_auth_event::OnPhoneChanged{shown});
    });
    m_proceed->setOnTap([this] { submit(); });
    m_bloc.watch(this, [this](const ZqAuthState &state) { render(state); });
    onLanguageChange(this, [this] {
        m_country->setLabel(textsOf<AuthTexts>(this).phoneNumber);
        showTitle(m_bloc.state());
    });
    m_bloc.effects(this, [this](const ZqAuthEffect &effect) { onEffect(effect); });
    ui::focusWhenShown(m_phone);
}

void PhoneEntryPage::showTitle(const ZqAuthState &state)
{
    m_step->setTitle(state.zqAuthType == ZqAuthType::createAccount
                         ? textsOf<AuthTexts>(this).creatingAccount
                         : textsOf<AuthTexts>(this).enterPhoneNumber);
}

void PhoneEntryPage::render(const ZqAuthState &state)
{
    showTitle(state);
    if (m_shownCountry != state.selectedCountry) {
        const bool changed = m_shownCountry.has_value();
        m_shownCountry = state.selectedCountry;
        m_country->setValue(int(phoneCountries().indexOf(state.selectedCountry)));
        m_phone->setPlaceholderText(maskHint(state.selectedCountry.mask));
        if (changed) {
            m_phone->clear();
            m_phone->setFocus();
        }
    }
    if (m_shownStatus != state.requestCodeStatus) {
        m_shownStatus = state.requestCodeStatus;
        showFailure(state);
    }
    m_consent->setChecked(state.isFamiliarWithPolicy);
    m_proceed->setOnTap(canRequestCode(state) ? std::function<void()>([this] { submit(); })
                                              : nullptr);
    m_proceed->setBusyState(isLoading(state.requestCodeStatus));
}

void PhoneEntryPage::showFailure(const ZqAuthState &state)
{
    if (m_failure) {
        m_failureRegion->removeWidget(m_failure);
        delete m_failure;
        m_failure = nullptr;
    }
    const auto *failed = std::get_if<RequestFailure>(&state.requestCodeStatus);
    if (!failed || !failed->failure) {
        animateFailureRegion(0);
        return;
    }
    m_failure = new QWidget(m_failureBox);
    auto *column = new QVBoxLayout(m_failure);
    column->setContentsMargins(0, 16, 0, 0);
    column->addWidget(
        makeSendCodeFailureNotice(*failed->failure, m_actions.openMarketplace, m_failure));
    m_failureRegion->addWidget(m_failure);
    m_failure->show();
    const int width = m_failureBox->width() > 0 ? m_failureBox->width() : 428;
    animateFailureRegion(m_failure->hasHeightForWidth() ? m_failure->heightForWidth(width)
                                                        : m_failure->sizeHint().height());
}

void PhoneEntryPage::animateFailureRegion(int height)
{
    m_regionHeight->stop();
    m_regionHeight->setStartValue(std::min(m_failureBox->maximumHeight(), QWIDGETSIZE_MAX / 2));
    m_regionHeight->setEndValue(height);
    m_regionHeight->start();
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
                       Q_EMIT retryLater(
                           retryLaterText(seconds ? seconds->seconds : 0, languageOf(this)));
                   },
                   [&](const zq_auth_effect::ShowUnknownErrorEffect &error) {
                       Q_EMIT errorDialogRequested(failureMessage(error.failure, languageOf(this)));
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
