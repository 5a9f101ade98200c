#include "features/auth/ui/code_entry_page.h"

#include "core/failures/failure.h"
#include "core/values/overloaded.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
QString tr2(Language language, const QString &ru, const QString &en)
{
    return language == Language::ru ? ru : en;
}
} // namespace

CodeEntryPage::CodeEntryPage(ZqAuthConfirmationBloc &bloc, int ttlSeconds, Language language, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_language(language), m_title(new QLabel(this)),
      m_code(new QLineEdit(this)), m_failure(new QLabel(this)), m_countdown(new QLabel(this)),
      m_sendAgain(new QPushButton(this)), m_previous(bloc.state())
{
    setObjectName(u"codeEntryPage"_s);
    m_title->setText(tr2(language, u"Введите код"_s, u"Enter the code"_s));
    m_title->setStyleSheet(u"font-size: 24px; font-weight: 600;"_s);
    m_code->setObjectName(u"code"_s);
    m_code->setMaxLength(kCodeLength);
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_code));
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setStyleSheet(u"font-size: 28px; letter-spacing: 12px;"_s);
    m_failure->setObjectName(u"failure"_s);
    m_failure->setStyleSheet(u"color: #FB4141;"_s);
    m_countdown->setObjectName(u"countdown"_s);
    m_sendAgain->setObjectName(u"sendAgain"_s);
    m_sendAgain->setText(tr2(language, u"Отправить код повторно"_s, u"Send the code again"_s));

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addSpacing(24);
    column->addWidget(m_code);
    column->addWidget(m_failure);
    column->addSpacing(16);
    column->addWidget(m_countdown);
    column->addWidget(m_sendAgain);
    column->addStretch();

    m_countdownTimer.setInterval(1000);
    connect(&m_countdownTimer, &QTimer::timeout, this, &CodeEntryPage::tick);
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_bloc.add(zq_confirmation_event::OnPinChanged{});
        if (text.size() == kCodeLength) {
            bool ok = false;
            const int code = text.toInt(&ok);
            if (ok)
                m_bloc.add(zq_confirmation_event::SubmitCode{code});
        }
    });
    connect(m_sendAgain, &QPushButton::clicked, this,
            [this] { m_bloc.add(zq_confirmation_event::RequestConfirmationCode{}); });
    m_bloc.watch(this, [this](const ZqAuthConfirmationState &state) { render(state); });
    m_bloc.effects(this, [this](const ZqAuthConfirmationEffect &effect) { onEffect(effect); });
    startCountdown(ttlSeconds);
    m_code->setFocus();
}

void CodeEntryPage::render(const ZqAuthConfirmationState &state)
{
    // A new code was sent: the old digits are of no use.
    if (state.confirmationCodeEntity != m_previous.confirmationCodeEntity && isSucceeded(state.requestCodeStatus))
        m_code->clear();
    // A refused code is cleared a moment later, so the user sees what was refused.
    if (std::holds_alternative<RequestFailure>(state.authStatus)
        && !std::holds_alternative<RequestFailure>(m_previous.authStatus)) {
        QTimer::singleShot(1000, this, [this] {
            m_code->clear();
            m_code->setFocus();
        });
    }
    m_previous = state;
    const auto *failed = std::get_if<RequestFailure>(&state.authStatus);
    m_failure->setVisible(failed && failed->failure);
    if (failed && failed->failure)
        m_failure->setText(failureMessage(*failed->failure, m_language));
    m_code->setEnabled(!state.isPinPutBlocked && !isLoading(state.authStatus));
    m_sendAgain->setEnabled(m_secondsLeft == 0 && !isLoading(state.requestCodeStatus));
}

void CodeEntryPage::onEffect(const ZqAuthConfirmationEffect &effect)
{
    std::visit(overloaded{
                   [&](const zq_confirmation_effect::StartTimer &timer) { startCountdown(timer.ttl); },
                   [&](const zq_confirmation_effect::OnCaptchaNeeded &c) { Q_EMIT captchaNeeded(c.phone, c.captcha); },
                   [&](const zq_confirmation_effect::OnTfaNeeded &) { Q_EMIT twoFactorNeeded(); },
                   [&](const zq_confirmation_effect::OnUserAlreadyExists &e) {
                       Q_EMIT userAlreadyExists(e.userEntity, e.tokensInfoEntity);
                   },
                   [&](const zq_confirmation_effect::OnUserNeedsRegistration &e) {
                       Q_EMIT registrationNeeded(e.phone, e.tokensInfoEntity);
                   },
               },
               effect);
}

void CodeEntryPage::startCountdown(int seconds)
{
    m_secondsLeft = std::max(0, seconds);
    showCountdown();
    m_countdownTimer.start();
}

void CodeEntryPage::tick()
{
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    if (m_secondsLeft == 0)
        m_countdownTimer.stop();
    showCountdown();
}

void CodeEntryPage::showCountdown()
{
    m_countdown->setText(m_secondsLeft > 0
                             ? tr2(m_language, u"Повторная отправка через %1 с"_s, u"Send again in %1 s"_s)
                                   .arg(m_secondsLeft)
                             : QString());
    m_sendAgain->setEnabled(m_secondsLeft == 0 && !isLoading(m_bloc.state().requestCodeStatus));
}

} // namespace kelvara::auth
