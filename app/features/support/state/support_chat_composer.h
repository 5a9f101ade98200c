#pragma once

#include "base/language.h"
#include "models/chat/chat_kit_message.h"
#include "models/support/support_chat_values.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara::platform {
class FilePicker;
}

namespace kelvara::support {

// The support screen's own state and the actions that carry the chat's rules: the answer to
// the solved question, attachments with their limit of ten, sending, the reply, and the
// rating. The screen draws it and is told of each change; no widget is needed to drive it.
class SupportChatComposer final : public QObject {
public:
    static constexpr int kMaxAttachments = 10;
    static constexpr int kCloseAfterRatingMs = 3000;

    struct Notice {
        QString title;
        QString description;
    };

    struct Hooks {
        // The support holder's events; required.
        std::function<void(models::SupportChatEvent)> add;
        // The window's language, for the answers and the notices; required.
        std::function<Language()> language;
        // The holder's wait after the thanks, which sends the rating even when the screen is
        // gone by then; none: the composer waits itself and adds closeChat.
        std::function<void(int stars)> rateAfterThanks{};
        // None: picking does nothing. It lives longer than the composer.
        platform::FilePicker *picker = nullptr;
        // None: the file limit is not told.
        std::function<void(const Notice &)> showNotice{};
    };

    explicit SupportChatComposer(Hooks hooks, QObject *parent = nullptr);

    void answerProblemSolved(bool isSupportHelped);
    // `context` is the window the picker belongs to.
    QCoro::Task<> pickSupportAttachments(QWidget *context);
    // Appends files; past ten the notice tells how many are too many, and all stay.
    void addAttachments(const QStringList &paths);
    void removeAttachment(qsizetype index);
    // Off while more than ten files are attached.
    [[nodiscard]] bool canSend() const;
    void sendSupportMessageWithAttachments(const models::PartialText &draft);
    void setReplyTarget(std::optional<models::ChatMessage> message);
    void setStars(int stars);
    // Enabled while stars were chosen and the thanks are not shown yet.
    [[nodiscard]] bool canRate() const;
    void rateSupportAndClose();

    [[nodiscard]] const QStringList &attachments() const { return m_attachments; }
    [[nodiscard]] const std::optional<models::ChatMessage> &replyTarget() const
    {
        return m_replyTarget;
    }
    [[nodiscard]] int stars() const { return m_stars; }
    [[nodiscard]] bool rated() const { return m_rated; }
    [[nodiscard]] QString ratingTitle() const;

    // Called after every change of the fields above.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void changed() const;

    Hooks m_hooks;
    std::function<void()> m_onChanged;
    QStringList m_attachments;
    std::optional<models::ChatMessage> m_replyTarget;
    int m_stars = 0;
    bool m_rated = false;
};

// The date a message carries, none when it has none or it cannot be read.
[[nodiscard]] std::optional<QDateTime> messageDateOrNull(const models::ChatMessage &message);

} // namespace kelvara::support
