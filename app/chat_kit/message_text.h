#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QUrl>

namespace kelvara::chat_kit {

// A tappable run of a shown text: a web address (http or https only) or an e-mail address.
struct MessageLink {
    qsizetype start = 0;
    qsizetype length = 0;
    QUrl url;
    friend bool operator==(const MessageLink &, const MessageLink &) = default;
};

// A message text as drawn: the formatting markers taken out, the styled runs and the links.
// An emoji-only text has neither runs nor links: it is drawn enlarged.
struct MessageText {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QList<MessageLink> links;
    bool emojiOnly = false;
};

// *bold*, _italic_, ~struck~ and `monospace` runs, then e-mail and web addresses inside them.
[[nodiscard]] MessageText formatMessageText(const QString &source, const QColor &linkColour);

} // namespace kelvara::chat_kit
