#pragma once

#include "core/texts/localized_texts.h"

#include <QObject>

#include <functional>

namespace kelvara {

// Holds the texts of one window (the root view puts it there). A real switch sends
// QEvent::LanguageChange through the owner's window, so every widget in it re-reads its texts.
class LocalizationScope final : public QObject {
    Q_OBJECT

public:
    LocalizationScope(QObject *owner, LocalizedTexts texts);
    ~LocalizationScope() override;

    [[nodiscard]] const LocalizedTexts &texts() const { return m_texts; }
    void setTexts(const LocalizedTexts &texts);

    // The scope on object or its nearest ancestor, or null outside every scope.
    [[nodiscard]] static LocalizationScope *of(const QObject *object);

private:
    LocalizedTexts m_texts;
};

// The texts of object's window: the nearest scope up its parents, else a scope elsewhere in
// its window. An object not placed in a window yet (a page being built) reads the scope of the
// application's window; with no scope anywhere (a test, a gallery picture) the texts are
// English.
[[nodiscard]] LocalizedTexts localizedTextsOf(const QObject *object);
[[nodiscard]] Language languageOf(const QObject *object);

// Runs apply now and again after every language switch of object's window, for as long as
// object lives.
void onLanguageChange(QObject *object, std::function<void()> apply);

} // namespace kelvara
