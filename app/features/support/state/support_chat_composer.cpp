/*
 * Holds the support screen's input between user actions and turns it into chat events through the
 * hooks. Attachments and the reply target gather here until sending moves them into one event,
 * while the stars and the rated flag drive the rating panel. Methods that alter this state end in
 * changed(), which tells the screen to redraw. Texts are looked up by language at each call, so a
 * language switch needs no reset here.
 */
#include "features/support/state/support_chat_composer.h"

#include "base/time/delay_timer.h"
#include "core/texts/texts_table.h"
#include "features/support/domain/support_texts.h"
#include "platform/files/file_picker.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

namespace ev = models::support_chat_event;

} // namespace

SupportChatComposer::SupportChatComposer(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
}

void SupportChatComposer::changed() const
{
    if (m_onChanged)
        m_onChanged();
}

void SupportChatComposer::answerProblemSolved(bool isSupportHelped)
{
    const SupportTexts &texts = textsIn<SupportTexts>(m_hooks.language());
    m_hooks.add(ev::ConfirmHelp{std::make_shared<const QString>(
                                    isSupportHelped ? texts.problemSolved : texts.problemNotSolved),
                                isSupportHelped});
}

QCoro::Task<> SupportChatComposer::pickSupportAttachments(QWidget *context)
{
    if (!m_hooks.picker)
        co_return;
    // The composer may be destroyed while the picker is open. The coroutine then resumes with a
    // null pointer and must not touch members. An empty result leaves the attachments as they
    // were.
    QPointer<SupportChatComposer> self(this);
    auto picking = m_hooks.picker->pick(
        context, platform::FilePickRequest{u"Images"_s, {u"jpg"_s, u"jpeg"_s, u"png"_s}, true});
    const std::optional<QStringList> picked = co_await picking;
    if (self && picked)
        addAttachments(*picked);
}

void SupportChatComposer::addAttachments(const QStringList &paths)
{
    m_attachments.append(paths);
    changed();
    // Counted after the append, so 8 held files plus 5 new ones give 13 and an excess of 3, the
    // number put at the end of the notice.
    const qsizetype excess = m_attachments.size() - kMaxAttachments;
    if (excess > 0 && m_hooks.showNotice) {
        const SupportTexts &texts = textsIn<SupportTexts>(m_hooks.language());
        m_hooks.showNotice(
            {texts.fileLimitTitle, texts.fileLimitDescription + QString::number(excess)});
    }
}

void SupportChatComposer::removeAttachment(qsizetype index)
{
    if (index < 0 || index >= m_attachments.size())
        return;
    m_attachments.removeAt(index);
    changed();
}

bool SupportChatComposer::canSend() const
{
    return m_attachments.size() <= kMaxAttachments;
}

void SupportChatComposer::sendSupportMessageWithAttachments(const models::PartialText &draft)
{
    if (!canSend())
        return;
    // Taking the target out here clears it for both kinds of message, so the next one is not sent
    // as a reply too.
    const auto replied = std::exchange(m_replyTarget, std::nullopt);
    // With files attached, the draft's text travels inside the image event and no separate text
    // event is added. The exchange leaves the list empty for the next message.
    if (!m_attachments.isEmpty())
        m_hooks.add(ev::SendImageMessage{std::make_shared<const QString>(draft.text),
                                         std::exchange(m_attachments, {}), replied});
    else
        m_hooks.add(
            ev::SendTextMessage{std::make_shared<const models::PartialText>(draft), replied});
    changed();
}

void SupportChatComposer::setReplyTarget(std::optional<models::ChatMessage> message)
{
    m_replyTarget = std::move(message);
    changed();
}

void SupportChatComposer::setStars(int stars)
{
    if (m_rated)
        return;
    // Out-of-range input is pulled to the nearest end: 7 becomes 5 and -1 becomes 0, which
    // canRate() treats as no choice.
    m_stars = std::clamp(stars, 0, 5);
    changed();
}

bool SupportChatComposer::canRate() const
{
    return m_stars > 0 && !m_rated;
}

QString SupportChatComposer::ratingTitle() const
{
    const SupportTexts &texts = textsIn<SupportTexts>(m_hooks.language());
    return m_rated ? texts.thanksTitle : texts.rateTitle;
}

void SupportChatComposer::rateSupportAndClose()
{
    if (!canRate())
        return;
    // Set before the hook and the timer, so a second call stops at canRate() and one rating is
    // sent. It also freezes setStars() during the thanks.
    m_rated = true;
    changed();
    const int stars = m_stars;
    if (m_hooks.rateAfterThanks)
        m_hooks.rateAfterThanks(stars);
    // Precise: a coarse timer may end the thanks before the promised 3 s.
    auto *wait = new DelayTimer(this);
    wait->setSingleShot(true);
    wait->setTimerType(Qt::PreciseTimer);
    wait->setInterval(std::chrono::milliseconds(kCloseAfterRatingMs));
    // The timer is a child of the composer and dies with it, so this path sends no rating once the
    // screen is gone. With the hook set, the timeout merely resets the panel for another rating.
    connect(wait, &DelayTimer::timeout, this, [this, wait, stars] {
        wait->deleteLater();
        if (!m_hooks.rateAfterThanks)
            m_hooks.add(ev::CloseChat{stars});
        m_stars = 0;
        m_rated = false;
        changed();
    });
    wait->start();
}

std::optional<QDateTime> messageDateOrNull(const models::ChatMessage &message)
{
    // Zero and negative times count as no date; otherwise 0 would show as a day in 1970.
    if (!message.createdAt || *message.createdAt <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*message.createdAt);
}

} // namespace kelvara::support
