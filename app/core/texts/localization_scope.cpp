#include "core/texts/localization_scope.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

namespace kelvara {
namespace {

// Every scope alive, oldest first: a few at most. Texts are read wherever a widget is built
// or relabelled, so finding a scope costs a short walk up, never a search of a window's tree.
QList<LocalizationScope *> &liveScopes()
{
    static QList<LocalizationScope *> scopes;
    return scopes;
}

bool isWithin(const QObject *object, const QObject *ancestor)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

// The scope anywhere inside a window.
LocalizationScope *scopeInWindow(const QWidget *window)
{
    if (!window)
        return nullptr;
    for (LocalizationScope *scope : liveScopes()) {
        if (isWithin(scope, window))
            return scope;
    }
    return nullptr;
}

// A detached widget gets the language of the window it is built for: the active one, else
// the oldest scope (the main window's).
LocalizationScope *applicationScope()
{
    if (auto *scope = scopeInWindow(QApplication::activeWindow()))
        return scope;
    return liveScopes().isEmpty() ? nullptr : liveScopes().first();
}

const LocalizationScope *scopeFor(const QObject *object)
{
    if (const auto *scope = LocalizationScope::of(object))
        return scope;
    if (const auto *widget = qobject_cast<const QWidget *>(object)) {
        if (const auto *scope = scopeInWindow(widget->window()))
            return scope;
    }
    return applicationScope();
}

// Calls its function whenever the watched object sees a language switch.
class LanguageFollower final : public QObject {
public:
    LanguageFollower(QObject *watched, std::function<void()> apply)
        : QObject(watched)
        , m_apply(std::move(apply))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == parent())
            m_apply();
        return false;
    }

private:
    std::function<void()> m_apply;
};

} // namespace

LocalizationScope::LocalizationScope(QObject *owner, LocalizedTexts texts)
    : QObject(owner)
    , m_texts(texts)
{
    liveScopes().append(this);
}

LocalizationScope::~LocalizationScope()
{
    liveScopes().removeOne(this);
}

void LocalizationScope::setTexts(const LocalizedTexts &texts)
{
    if (texts == m_texts)
        return;
    m_texts = texts;
    QObject *target = parent();
    if (auto *widget = qobject_cast<QWidget *>(target))
        target = widget->window(); // pop-ups parented to the window take part too
    if (target) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(target, &change);
    }
}

LocalizationScope *LocalizationScope::of(const QObject *object)
{
    const auto &scopes = liveScopes();
    if (scopes.isEmpty())
        return nullptr;
    for (const QObject *current = object; current; current = current->parent()) {
        for (LocalizationScope *scope : scopes) {
            if (scope->parent() == current)
                return scope;
        }
    }
    return nullptr;
}

LocalizedTexts localizedTextsOf(const QObject *object)
{
    if (const LocalizationScope *scope = scopeFor(object))
        return scope->texts();
    return LocalizedTexts(Language::en);
}

Language languageOf(const QObject *object)
{
    return localizedTextsOf(object).language();
}

void onLanguageChange(QObject *object, std::function<void()> apply)
{
    apply();
    new LanguageFollower(object, std::move(apply));
}

} // namespace kelvara
