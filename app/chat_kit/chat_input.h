#pragma once

#include "models/chat/chat_kit_partial_text.h"

#include <QFrame>

#include <functional>

class QPlainTextEdit;

namespace kelvara::ui {
class SvgIconButton;
}

namespace kelvara::chat_kit {

enum class SendButtonVisibilityMode { always, editing, hidden };

// The composer row: attachment button, a styled text field of one to five lines, and the
// send button. Enter sends the trimmed text (Shift+Enter breaks the line); an empty text
// goes only while attachments wait. The field is emptied after every send.
class ChatInput final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5;

    struct Options {
        std::function<void()> onAttach{};
        std::function<void(const models::PartialText &)> onSend{};
        std::function<void(bool)> onFocusChange{};
    };

    explicit ChatInput(Options options, QWidget *parent = nullptr);

    void setHasAttachments(bool has);
    void setSendButtonMode(SendButtonVisibilityMode mode);
    void setSendEnabled(bool enabled);
    [[nodiscard]] QPlainTextEdit *field() const { return m_field; }
    [[nodiscard]] bool sendButtonShown() const;
    void focusField();
    // The send action of the button and of Enter.
    void submit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSendButton();
    void fitHeight();
    void applyTexts();

    Options m_options;
    QPlainTextEdit *m_field;
    ui::SvgIconButton *m_attach;
    ui::SvgIconButton *m_send;
    SendButtonVisibilityMode m_mode = SendButtonVisibilityMode::editing;
    bool m_hasAttachments = false;
    bool m_sendEnabled = true;
};

} // namespace kelvara::chat_kit
