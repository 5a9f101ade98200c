#pragma once

#include "features/chat/domain/chat_use_cases.h"

#include <QString>

namespace kelvara::chat {

// The chat connection as one holder sees it: the service is shared by the meeting's holders,
// so a holder closes only a connection it opened itself.
class OwnedChatConnection {
public:
    explicit OwnedChatConnection(CloseChatConnectionUseCase close)
        : m_close(close)
    {
    }

    void markOpened() { m_opened = true; }
    [[nodiscard]] bool isOpened() const { return m_opened; }
    // Closes what this holder opened and waits; nothing to close is a success.
    QCoro::Task<FailureOr<Unit>> close();
    // Closes what this holder opened without waiting; `who` names it in the log of a failure.
    void closeLater(const QString &who);

private:
    CloseChatConnectionUseCase m_close;
    bool m_opened = false;
};

} // namespace kelvara::chat
