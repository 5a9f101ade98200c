#pragma once

#include "chat_kit/chat_texts.h"
#include "chat_kit/chat_view_theme.h"
#include "models/chat/chat_kit_message.h"

#include <QObject>

namespace kelvara::chat_kit {

// What a conversation publishes to the kit's views below it: the theme, the texts and the
// current user. Each notifies only on a real change: the theme and texts by value, the user
// by id.
class ChatScope final : public QObject {
    Q_OBJECT
public:
    ChatScope(QObject *owner, ChatViewTheme theme, ChatKitTexts texts, models::ChatUser user);
    ~ChatScope() override;

    [[nodiscard]] const ChatViewTheme &theme() const { return m_theme; }
    [[nodiscard]] const ChatKitTexts &texts() const { return m_texts; }
    [[nodiscard]] const models::ChatUser &user() const { return m_user; }
    void setTheme(const ChatViewTheme &theme);
    void setTexts(const ChatKitTexts &texts);
    void setUser(const models::ChatUser &user);

    // The scope of object's owner or its nearest ancestor's; null outside every conversation.
    [[nodiscard]] static ChatScope *of(const QObject *object);

Q_SIGNALS:
    void themeChanged();
    void textsChanged();
    void userChanged();

private:
    QObject *m_owner;
    ChatViewTheme m_theme;
    ChatKitTexts m_texts;
    models::ChatUser m_user;
};

// A kit view read outside a conversation is a programming error: these stop at once.
[[nodiscard]] ChatScope &chatScopeOf(const QObject *object);
[[nodiscard]] const ChatViewTheme &chatThemeOf(const QObject *object);
[[nodiscard]] const ChatKitTexts &chatLocalizationOf(const QObject *object);
[[nodiscard]] const models::ChatUser &chatUserOf(const QObject *object);

} // namespace kelvara::chat_kit
