#pragma once

#include "ui_kit/theme/text_style.h"

#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace kelvara::chat_kit {

// A run of a message text found by a pattern, drawn in its style, with a tap action.
struct TextMatcher {
    QRegularExpression pattern;
    ui::TextStyle style;
    std::function<void(const QString &)> onTap;
};

// Asks whether an address can be opened before opening it.
struct UrlLauncher {
    std::function<bool(const QUrl &)> canOpen;
    std::function<bool(const QUrl &)> open;
};

// The desktop's launcher: opens mailto, http and https addresses, nothing else.
UrlLauncher systemUrlLauncher();

inline const QString kEmailPattern =
    QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}");

// The "mailto" address of an e-mail address; none unless the whole text is one address.
std::optional<QUrl> mailtoUrl(const QString &address);

// Taps on a matched address open it in the mail program when the launcher can.
TextMatcher emailMatcher(ui::TextStyle style, UrlLauncher launcher = systemUrlLauncher());

} // namespace kelvara::chat_kit
