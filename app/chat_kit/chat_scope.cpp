/*
 * Lets a view find its conversation's theme, texts and user from nothing but its place in the
 * object tree. A scope enters a process-wide list in its constructor and leaves it in its
 * destructor, and of() climbs from an object through its parents until one of them owns a listed
 * scope. The free functions at the end go through of() and stop the program when it finds none.
 */
#include "chat_kit/chat_scope.h"

#include <QList>

namespace kelvara::chat_kit {
namespace {

// The live scopes: one per open conversation, so a lookup is a short walk up the parents
// against a short list, never a search of the window's tree.
QList<ChatScope *> &liveScopes()
{
    static QList<ChatScope *> scopes;
    return scopes;
}

} // namespace

ChatScope::ChatScope(QObject *owner, ChatViewTheme theme, ChatKitTexts texts, models::ChatUser user)
    : QObject(owner)
    , m_owner(owner)
    , m_theme(std::move(theme))
    , m_texts(std::move(texts))
    , m_user(std::move(user))
{
    liveScopes().append(this);
}

ChatScope::~ChatScope()
{
    liveScopes().removeOne(this);
}

void ChatScope::setTheme(const ChatViewTheme &theme)
{
    if (theme == m_theme)
        return;
    // Stored before the signal, since slots read the new value back through theme().
    m_theme = theme;
    Q_EMIT themeChanged();
}

void ChatScope::setTexts(const ChatKitTexts &texts)
{
    if (texts == m_texts)
        return;
    m_texts = texts;
    Q_EMIT textsChanged();
}

void ChatScope::setUser(const models::ChatUser &user)
{
    // Compared before the assignment overwrites the old id. Other changes to the same user are
    // stored without a signal.
    const bool sameId = user.id == m_user.id;
    m_user = user;
    if (!sameId)
        Q_EMIT userChanged();
}

ChatScope *ChatScope::of(const QObject *object)
{
    const auto &scopes = liveScopes();
    // The object itself is tried first, so the nearest owner wins; a null object skips the loop.
    for (; object; object = object->parent()) {
        for (ChatScope *scope : scopes) {
            if (scope->m_owner == object)
                return scope;
        }
    }
    return nullptr;
}

ChatScope &chatScopeOf(const QObject *object)
{
    ChatScope *scope = ChatScope::of(object);
    if (!scope)
        qFatal("A chat kit view lies outside every conversation view");
    return *scope;
}

const ChatViewTheme &chatThemeOf(const QObject *object)
{
    return chatScopeOf(object).theme();
}

const ChatKitTexts &chatLocalizationOf(const QObject *object)
{
    return chatScopeOf(object).texts();
}

const models::ChatUser &chatUserOf(const QObject *object)
{
    return chatScopeOf(object).user();
}

} // namespace kelvara::chat_kit
