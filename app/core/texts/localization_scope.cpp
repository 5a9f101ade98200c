#include "core/texts/localization_scope.h"

#include <QDebug>

namespace kelvara {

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
    Q_EMIT textsChanged(m_texts);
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
    if (const LocalizationScope *scope = LocalizationScope::of(object))
        return scope->texts();
    qWarning() << "[LocalizationScope] no localization scope above" << object;
    return LocalizedTexts(Language::en);
}

} // namespace kelvara
