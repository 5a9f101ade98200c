#pragma once

#include "models/chat/chat_bloc_new.h"

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QVBoxLayout;

namespace kelvara::ui {
class AppTextField;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::chat {

// The composer under the list: reply, editing and attachment banners, the notice of a too
// large file, and the input with its attach and send buttons. It keeps no state: the input's
// text outlives every state, and what it does goes to the chat holder as events.
class ChatComposer final : public QWidget {
    Q_OBJECT
public:
    explicit ChatComposer(std::function<void(models::RoomChatEvent)> add,
                          QWidget *parent = nullptr);

    void render(const models::RoomChatState &state);
    [[nodiscard]] QPlainTextEdit *input() const;
    [[nodiscard]] ui::AppTextField *field() const { return m_field; }
    // Sends the input's text, trimmed.
    void send();

private:
    void rebuildBanners(const models::RoomChatState &state);

    std::function<void(models::RoomChatEvent)> m_add;
    QWidget *m_banners;
    QVBoxLayout *m_bannerLayout;
    ui::AppTextField *m_field;
    ui::SvgIconButton *m_attach;
    ui::SvgIconButton *m_send;
    bool m_uploading = false;
};

} // namespace kelvara::chat
