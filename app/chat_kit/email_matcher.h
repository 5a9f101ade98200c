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

// Opens a mail address when the system can; handed in by the feature, which sees the platform.
using OpenMailAddress = std::function<void(const QUrl &)>;

inline const QString kEmailPattern =
    QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}");

// The "mailto" address of an e-mail address; none unless the whole text is one address.
std::optional<QUrl> mailtoUrl(const QString &address);

// Taps on a matched address hand its "mailto" address on; none: taps do nothing.
TextMatcher emailMatcher(ui::TextStyle style, OpenMailAddress openMail = {});

} // namespace kelvara::chat_kit
