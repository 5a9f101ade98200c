#pragma once

#include "features/settings/domain/settings_texts.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara::settings {

// The rows the page-shaped settings (the meeting's panel and the compact pages) share.

// "Title (in development)" in the shown language; `separator` goes between the two.
[[nodiscard]] QString inDevelopment(const QString &title, const SettingsTexts &texts,
                                    const QString &separator = QStringLiteral(" "));
[[nodiscard]] QWidget *trailingChevron();
[[nodiscard]] QWidget *settingsHeading(const QString &text);
// A switch that is always off and reacts to nothing: the feature is not there yet.
[[nodiscard]] QWidget *inDevelopmentSwitch(const QString &name, const QString &title,
                                           const std::optional<QString> &subtitle);
// A row with a trailing arrow that opens another page.
[[nodiscard]] QWidget *topicRow(const QString &name, const QString &title,
                                std::optional<QString> icon, std::function<void()> onTap);
// Deletes every widget the holder's layout holds.
void clearRows(QWidget *holder);

} // namespace kelvara::settings
