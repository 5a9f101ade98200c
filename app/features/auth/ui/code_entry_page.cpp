#include "features/auth/ui/code_entry_page.h"

#include "base/failures/failure.h"
#include "base/values/overloaded.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/confirmation_code_field.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

CodeEntryPage::CodeEntryPage(ZqAuthConfirmationBloc &bloc, int ttlSeconds,
                             std::function<void()> back, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_code(new ConfirmationCodeField)
    , m_failure(new ui::KitLabel(
          QString(),
          [](const QWidget *w) {
              ui::TextStyle style = ui::brandTextStylesOf(w).brandMedium14Spaced;
              style.italic = true;
              return style;
          },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textError; }))
    , m_resendSlot(new QVBoxLayout)
    , m_previous(bloc.state())
{
    setObjectName(u"codeEntryPage"_s);
    auto *step = localizeText(new AuthStepPage({}, std::move(back), this), &AuthStepPage::setTitle,
                              &AuthTexts::enterCode);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(step);
    QVBoxLayout *content = step->content();
    content->addSpacing(16);
    content->addWidget(localizeText(makeSecondaryText({}, this), &ui::KitLabel::setText,
                                    &AuthTexts::codeSentToNotifications));
    content->addSpacing(24);
    content->addWidget(m_code);
    m_failure->setObjectName(u"failure"_s);
    m_failure->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_failure->setContentsMargins(0, 8, 0, 0);
    // The line keeps its room, so the card does not move when a refusal shows.
    QSizePolicy keepRoom = m_failure->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_failure->setSizePolicy(keepRoom);
    m_failure->hide();
    content->addWidget(m_failure);
    content->addSpacing(32);
    m_resendSlot->setContentsMargins(0, 0, 0, 0);
    content->addLayout(m_resendSlot);

    m_countdownTimer.setInterval(std::chrono::seconds(1));
    connect(&m_countdownTimer, &DelayTimer::timeout, this, &CodeEntryPage::tick);
    connect(m_code, &ConfirmationCodeField::changed, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_bloc.add(zq_confirmation_event::OnPinChanged{});
        render(m_bloc.state()); // the error cells follow the field's text
    });
    connect(m_code, &ConfirmationCodeField::completed, this, [this](const QString &text) {
        bool ok = false;
        const int code = text.toInt(&ok);
        if (ok)
            m_bloc.add(zq_confirmation_event::SubmitCode{code});
    });
    m_bloc.watch(this, [this](const ZqAuthConfirmationState &state) { render(state); });
    onLanguageChange(this, [this] { render(m_bloc.state()); });
    m_bloc.effects(this, [this](const ZqAuthConfirmationEffect &effect) { onEffect(effect); });
    startCountdown(ttlSeconds);
    m_code->setFocus();
}

void CodeEntryPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_code->setFocus(); // the first empty cell waits for the digits
}

void CodeEntryPage::render(const ZqAuthConfirmationState &state)
{
    // A new code was sent: the old digits are of no use.
    if (state.confirmationCodeEntity != m_previous.confirmationCodeEntity &&
        isSucceeded(state.requestCodeStatus))
        m_code->clear();
    // A refused code is cleared a moment later, so the user sees what was refused.
    if (std::holds_alternative<RequestFailure>(state.authStatus) &&
        !std::holds_alternative<RequestFailure>(m_previous.authStatus)) {
        DelayTimer::singleShot(std::chrono::milliseconds(kClearDelayMs), this, [this] {
            m_code->clear();
            m_code->setFocus();
            render(m_bloc.state());
        });
    }
    m_previous = state;
    const bool refused = std::holds_alternative<RequestFailure>(state.authStatus);
    m_code->setShowErrorCells(refused && !m_code->text().isEmpty());
    m_code->setReadOnly(state.isPinPutBlocked);
    const auto *failed = std::get_if<RequestFailure>(&state.authStatus);
    m_failure->setVisible(failed && failed->failure);
    m_failure->setText(
        failed && failed->failure ? failureMessage(*failed->failure, languageOf(this)) : QString());
    showResend();
}

void CodeEntryPage::onEffect(const ZqAuthConfirmationEffect &effect)
{
    std::visit(
        overloaded{
            [&](const zq_confirmation_effect::StartTimer &timer) { startCountdown(timer.ttl); },
            [&](const zq_confirmation_effect::OnCaptchaNeeded &c) {
                Q_EMIT captchaNeeded(c.phone, c.captcha);
            },
            [&](const zq_confirmation_effect::OnTfaNeeded &) { Q_EMIT twoFactorNeeded(); },
            [&](const zq_confirmation_effect::OnUserAlreadyExists &e) {
                Q_EMIT userAlreadyExists(e.userEntity, *e.tokensInfoEntity);
            },
            [&](const zq_confirmation_effect::OnUserNeedsRegistration &e) {
                Q_EMIT registrationNeeded(e.phone, *e.tokensInfoEntity);
            },
        },
        effect);
}

void CodeEntryPage::startCountdown(int seconds)
{
    m_secondsLeft = std::max(0, seconds);
    showResend();
    m_countdownTimer.start();
}

void CodeEntryPage::tick()
{
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    if (m_secondsLeft == 0)
        m_countdownTimer.stop();
    showResend();
}

void CodeEntryPage::showResend()
{
    const ZqAuthConfirmationState &state = m_bloc.state();
    const bool busy = isLoading(state.requestCodeStatus) || isLoading(state.authStatus);
    const QString label = m_secondsLeft > 0 ? textsOf<AuthTexts>(this).resendAfter + u' ' +
                                                  formatRetryDelay(m_secondsLeft)
                                            : textsOf<AuthTexts>(this).resendCode;
    // The kit button keeps the label it was made with; a new label is a new button.
    if (!m_resend || m_resend->property("label").toString() != label) {
        auto *next = new ui::PriorityButton(label, ui::PriorityButtonSize::large,
                                            ui::PriorityButtonStyle::primary, this);
        next->setObjectName(u"resend"_s);
        next->setButtonWidth(-1);
        next->setProperty("label", label);
        if (m_resend) {
            m_resendSlot->removeWidget(m_resend);
            m_resend->deleteLater();
        }
        m_resendSlot->addWidget(next);
        next->show();
        m_resend = next;
    }
    m_resend->setOnTap(m_secondsLeft == 0 ? std::function<void()>([this] {
        m_bloc.add(zq_confirmation_event::RequestConfirmationCode{});
    })
                                          : nullptr);
    m_resend->setBusyState(busy);
}

} // namespace kelvara::auth
