#pragma once

#include "core/texts/localized_texts.h"

#include <QObject>

namespace kelvara {

// Holds the texts for a subtree of objects (put on the root view); announces a language
// switch once, when the texts really change.
class LocalizationScope final : public QObject {
    Q_OBJECT

public:
    LocalizationScope(QObject *owner, LocalizedTexts texts);

    [[nodiscard]] const LocalizedTexts &texts() const { return m_texts; }
    void setTexts(const LocalizedTexts &texts);

    // The scope on object or its nearest ancestor, or null outside every scope.
    [[nodiscard]] static LocalizationScope *of(const QObject *object);

Q_SIGNALS:
    void textsChanged(const kelvara::LocalizedTexts &texts);

private:
    LocalizedTexts m_texts;
};

// The texts of the nearest scope. Outside every scope (a programming error) it warns and
// gives English texts rather than failing the screen.
[[nodiscard]] LocalizedTexts localizedTextsOf(const QObject *object);

} // namespace kelvara
