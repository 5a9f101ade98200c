#pragma once

#include "base/language.h"
#include "models/chat/chat_kit_message.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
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

class SupportChatBloc;

// The support screen's own state and the actions that carry the chat's rules: the answer to
// the solved question, attachments with their limit of ten, sending, and the rating. The
// screen draws it and is told of each change; no widget is needed to drive it.
class SupportChatComposer final : public QObject {
public:
    static constexpr int kMaxAttachments = 10;

    struct Notice {
        QString title;
        QString description;
    };
    using ShowNotice = std::function<void(const Notice &)>;

    SupportChatComposer(SupportChatBloc &bloc, platform::FilePicker &picker, Language language,
                        ShowNotice showNotice, QObject *parent = nullptr);

    void answerProblemSolved(bool isSupportHelped);
    // `context` is the window the picker belongs to.
    QCoro::Task<> pickSupportAttachments(QWidget *context);
    void removeAttachment(qsizetype index);
    // Off while more than ten files are attached.
    [[nodiscard]] bool canSend() const;
    void sendSupportMessageWithAttachments(const QString &text);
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

    SupportChatBloc &m_bloc;
    platform::FilePicker &m_picker;
    Language m_language;
    ShowNotice m_showNotice;
    std::function<void()> m_onChanged;
    QStringList m_attachments;
    std::optional<models::ChatMessage> m_replyTarget;
    int m_stars = 0;
    bool m_rated = false;
};

// The date a message carries, none when it has none or it cannot be read.
[[nodiscard]] std::optional<QDateTime> messageDateOrNull(const models::ChatMessage &message);

} // namespace kelvara::support
