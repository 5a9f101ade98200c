#pragma once

#include "chat_kit/chat_texts.h"
#include "models/chat/chat_bloc_values.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPainter;
class QLineEdit;
class QVBoxLayout;

namespace kelvara::ui {
class DialogVeil;
}

namespace kelvara::chat {

class ChatBloc;

// What a preview card says of a message: a text's text, an image's caption or the photo word,
// the message word for anything else, in the interface language.
[[nodiscard]] QString chatPreviewText(const models::ChatMessage &message,
                                      const chat_kit::ChatKitTexts &texts);

// The recent messages over the room on the compact layouts: a card a message, newest first,
// the first at full strength and the others faded, at most 300 by 150; a tap on a card asks
// for a reply to it.
class RecentChatOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kMaxSize{300, 150};
    static constexpr qreal kFadedOpacity = 0.6;

    RecentChatOverlay(const std::shared_ptr<ChatBloc> &bloc,
                      std::function<void(const models::ChatMessage &)> onReply,
                      QWidget *parent = nullptr);

    [[nodiscard]] QList<QWidget *> cards() const;

private:
    void render(const QList<models::ChatMessage> &messages);

    std::function<void(const models::ChatMessage &)> m_onReply;
    QList<models::ChatMessage> m_shown;
    QVBoxLayout *m_cards;
};

// The chat button with the count of others' messages not seen yet at its top-right corner:
// none for 0, "99+" from 100 on.
class ChatButtonBadge final : public QWidget {
    Q_OBJECT
public:
    ChatButtonBadge(const std::shared_ptr<ChatBloc> &bloc, QWidget *child, QPoint offset = {},
                    QWidget *parent = nullptr);
    [[nodiscard]] std::optional<QString> text() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class BadgeMark;
    void paintMark(QPainter &painter) const;

    std::optional<QString> m_text;
    QPoint m_offset;
    BadgeMark *m_mark;
};

// The reply sheet's content: one field, focused as it starts, and send. Send and Enter end it
// with the text, or with nothing when it is empty.
class ChatReplySheet final : public QWidget {
    Q_OBJECT
public:
    explicit ChatReplySheet(std::function<void(std::optional<QString>)> done,
                            QWidget *parent = nullptr);
    [[nodiscard]] QLineEdit *field() const { return m_field; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void finish();

    std::function<void(std::optional<QString>)> m_done;
    QLineEdit *m_field;
};

// "Write to chat" over the room: the reply sheet, replying to nothing.
[[nodiscard]] QWidget *makeWriteToChatEntry(std::shared_ptr<ChatBloc> bloc, QWidget *parent);

// Opens the reply sheet over context's window; a text that comes back goes to the holder,
// replying to `replied` when one is given.
ui::DialogVeil *openChatTextSheet(QWidget *context, const std::shared_ptr<ChatBloc> &bloc,
                                  std::optional<models::ChatMessage> replied);

} // namespace kelvara::chat
