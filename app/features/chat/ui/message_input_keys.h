#pragma once

#include "models/chat/chat_bloc_new.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QPlainTextEdit;

namespace kelvara::ui {
class AppTextField;
}

namespace kelvara::chat {

// Enter sends the trimmed text; Shift+Enter is left to the input (a line break); every
// other key too. Enter's release and auto-repeat are swallowed without sending.
class SendOnEnter final : public QObject {
    Q_OBJECT
public:
    SendOnEnter(QPlainTextEdit *input, std::function<void(const QString &)> send);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QPlainTextEdit> m_input;
    std::function<void(const QString &)> m_send;
};

// What the chat holder asks of its input: a given text, the focus, or an empty field.
void applyInputEffect(QPlainTextEdit *input, const models::RoomChatEffect &effect);

// Every change of the search text goes to the chat as a query trimmed at both ends.
void forwardSearchQuery(ui::AppTextField *field, std::function<void(const QString &)> search);

} // namespace kelvara::chat
