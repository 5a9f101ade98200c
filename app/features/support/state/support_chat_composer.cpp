#include "features/support/state/support_chat_composer.h"

#include "base/time/delay_timer.h"
#include "core/texts/texts_table.h"
#include "features/support/domain/support_texts.h"
#include "features/support/state/support_chat_bloc.h"
#include "platform/files/file_picker.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

namespace ev = models::support_chat_event;

} // namespace

SupportChatComposer::SupportChatComposer(SupportChatBloc &bloc, platform::FilePicker &picker,
                                         Language language, ShowNotice showNotice, QObject *parent)
    : QObject(parent)
    , m_bloc(bloc)
    , m_picker(picker)
    , m_language(language)
    , m_showNotice(std::move(showNotice))
{
}

void SupportChatComposer::changed() const
{
    if (m_onChanged)
        m_onChanged();
}

void SupportChatComposer::answerProblemSolved(bool isSupportHelped)
{
    const SupportTexts &texts = textsIn<SupportTexts>(m_language);
    m_bloc.add(ev::ConfirmHelp{std::make_shared<const QString>(
                                   isSupportHelped ? texts.problemSolved : texts.problemNotSolved),
                               isSupportHelped});
}

QCoro::Task<> SupportChatComposer::pickSupportAttachments(QWidget *context)
{
    QPointer<SupportChatComposer> self(this);
    auto picking = m_picker.pick(
        context, platform::FilePickRequest{u"Images"_s, {u"jpg"_s, u"jpeg"_s, u"png"_s}, true});
    const std::optional<QStringList> picked = co_await picking;
    if (!self || !picked)
        co_return;
    m_attachments.append(*picked);
    changed();
    const qsizetype excess = m_attachments.size() - kMaxAttachments;
    if (excess > 0 && m_showNotice) {
        const SupportTexts &texts = textsIn<SupportTexts>(m_language);
        m_showNotice({texts.fileLimitTitle, texts.fileLimitDescription + QString::number(excess)});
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

void SupportChatComposer::sendSupportMessageWithAttachments(const QString &text)
{
    if (!canSend())
        return;
    const auto replied = std::exchange(m_replyTarget, std::nullopt);
    if (!m_attachments.isEmpty())
        m_bloc.add(ev::SendImageMessage{std::make_shared<const QString>(text),
                                        std::exchange(m_attachments, {}), replied});
    else
        m_bloc.add(ev::SendTextMessage{
            std::make_shared<const models::PartialText>(models::PartialText{{}, text}), replied});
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
    m_stars = std::clamp(stars, 0, 5);
    changed();
}

bool SupportChatComposer::canRate() const
{
    return m_stars > 0 && !m_rated;
}

QString SupportChatComposer::ratingTitle() const
{
    const SupportTexts &texts = textsIn<SupportTexts>(m_language);
    return m_rated ? texts.thanksTitle : texts.rateTitle;
}

void SupportChatComposer::rateSupportAndClose()
{
    if (!canRate())
        return;
    m_rated = true;
    changed();
    // The holder sends the rating after the thanks, also when this screen is gone by then.
    m_bloc.rateAfterThanks(m_stars);
    DelayTimer::singleShot(std::chrono::seconds(3), this, [this] {
        m_stars = 0;
        m_rated = false;
        changed();
    });
}

std::optional<QDateTime> messageDateOrNull(const models::ChatMessage &message)
{
    if (!message.createdAt || *message.createdAt <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*message.createdAt);
}

} // namespace kelvara::support
