#pragma once

#include "base/state/state_holder.h"
#include "features/chat/domain/chat_use_cases.h"
#include "features/chat/state/owned_chat_connection.h"

#include <functional>
#include <memory>
#include <utility>

namespace kelvara::chat {

// What every chat holder does with the shared chat service: requests go out through it, and
// the connection the holder opened is closed with the holder, never another holder's.
template <class State, class Event, class Effect = NoEffect>
class ChatConnectionHolder : public StateHolder<State, Event, Effect> {
public:
    ~ChatConnectionHolder() override
    {
        *m_alive = false;
        ChatConnectionHolder::close();
    }
    ChatConnectionHolder(const ChatConnectionHolder &) = delete;
    ChatConnectionHolder &operator=(const ChatConnectionHolder &) = delete;

    // Closes the connection this holder opened (none when it never connected), waits for it,
    // then closes the holder.
    QCoro::Task<FailureOr<Unit>> disconnect()
    {
        const auto alive = m_alive;
        auto closing = m_connection.close();
        const FailureOr<Unit> closed = co_await closing;
        if (*alive)
            close();
        co_return closed;
    }

    // Also ends a connection this holder opened, without waiting.
    void close() override
    {
        m_connection.closeLater(m_name);
        StateHolder<State, Event, Effect>::close();
    }

protected:
    ChatConnectionHolder(State initial, QString name, SendChatRequestUseCase send,
                         CloseChatConnectionUseCase close, QObject *parent)
        : StateHolder<State, Event, Effect>(std::move(initial), parent)
        , m_connection(close)
        , m_name(std::move(name))
        , m_send(send)
    {
    }

    void update(const std::function<void(State &)> &change)
    {
        State next = this->state();
        change(next);
        this->publish(std::move(next));
    }

    QCoro::Task<FailureOr<Unit>> sendRequest(models::ChatRequestEntity request)
    {
        auto sending = m_send(std::move(request));
        FailureOr<Unit> sent = co_await sending;
        co_return sent;
    }

    OwnedChatConnection m_connection;
    // False once destroyed: a handler resumed after a wait touches nothing more.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    QString m_name; // the holder, in the log of a failed close
    SendChatRequestUseCase m_send;
};

} // namespace kelvara::chat
