#include "features/chat/state/owned_chat_connection.h"

#include "base/state/detach.h"

namespace kelvara::chat {

QCoro::Task<FailureOr<Unit>> OwnedChatConnection::close()
{
    FailureOr<Unit> closed = Unit{};
    if (std::exchange(m_opened, false)) {
        // A copy: the holder that owns this may be gone by the answer.
        const CloseChatConnectionUseCase closing = m_close;
        auto waiting = closing();
        closed = co_await waiting;
    }
    co_return closed;
}

void OwnedChatConnection::closeLater(const QString &who)
{
    if (std::exchange(m_opened, false))
        detach(m_close(), who + QStringLiteral(": closing the chat connection"));
}

} // namespace kelvara::chat
