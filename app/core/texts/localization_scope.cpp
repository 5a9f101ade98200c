#include "core/texts/localization_scope.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kelvara {
namespace {

// The scope anywhere inside a window.
LocalizationScope *scopeInWindow(const QWidget *window)
{
    return window ? window->findChild<LocalizationScope *>() : nullptr;
}

// A detached widget gets the language of the window it is built for: the active one, else
// the first window that has a scope.
LocalizationScope *applicationScope()
{
    if (auto *scope = scopeInWindow(QApplication::activeWindow()))
        return scope;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (auto *scope = scopeInWindow(window))
            return scope;
    }
    return nullptr;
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
    for (const QObject *current = object; current; current = current->parent()) {
        if (auto *scope =
                current->findChild<LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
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

QString localized(const QObject *object, const QString &russian, const QString &english)
{
    return localized(languageOf(object), russian, english);
}

void onLanguageChange(QObject *object, std::function<void()> apply)
{
    apply();
    new LanguageFollower(object, std::move(apply));
}

} // namespace kelvara
