/*
 * Ties the chat's text inputs to its events and effects: an event filter turns Enter into a send,
 * a visitor applies effects to the input, and a signal connection passes search text on. Sending
 * does not clear the input; that is left to a ResetTextField effect.
 */
#include "features/chat/ui/message_input_keys.h"

#include "base/values/overloaded.h"
#include "ui_kit/controls/text_fields.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace kelvara::chat {

SendOnEnter::SendOnEnter(QPlainTextEdit *input, std::function<void(const QString &)> send)
    : QObject(input)
    , m_input(input)
    , m_send(std::move(send))
{
    input->installEventFilter(this);
}

bool SendOnEnter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers().testFlag(Qt::ShiftModifier))
        return false;
    // Trimming can leave nothing, and the empty string is sent on as well, so the callback has to
    // deal with it.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && m_input && m_send)
        m_send(m_input->toPlainText().trimmed());
    return true;
}

void applyInputEffect(QPlainTextEdit *input, const models::RoomChatEffect &effect)
{
    namespace rce = models::room_chat_effect;
    std::visit(overloaded{[input](const rce::ResetTextField &) { input->clear(); },
                          [input](const rce::RequestInputFocus &) { input->setFocus(); },
                          [input](const rce::SetInputText &set) {
                              input->setPlainText(set.text);
                              // setPlainText leaves the cursor at the start; typing should go on
                              // after the given text.
                              input->moveCursor(QTextCursor::End);
                          },
                          // A notice, not the input's: the panel shows it.
                          [](const rce::ShowFailure &) {}},
               effect);
}

void forwardSearchQuery(ui::AppTextField *field, std::function<void(const QString &)> search)
{
    // The field is also the context object, so the connection and its callback end with it.
    QObject::connect(field, &ui::AppTextField::textChanged, field,
                     [search = std::move(search)](const QString &text) { search(text.trimmed()); });
}

} // namespace kelvara::chat
