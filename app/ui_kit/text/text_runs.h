#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace kelvara::ui {

// One run of a text: a web address (link) or plain text, with search-match marks.
struct TextRun {
    QString text{};
    bool highlighted = false;
    std::optional<QString> link{}; // the whole matched address
    friend bool operator==(const TextRun &, const TextRun &) = default;
};

// Splits text at occurrences of query (case-insensitive, left to right, no overlaps).
std::vector<TextRun> highlightRuns(const QString &text, const QString &query);

// Splits text into address and plain runs, then marks query matches in each.
std::vector<TextRun> linkifyRuns(const QString &text, const QString &query);

// The URL to open for a tapped address: "https://" is added when it doesn't begin with
// "http"; only http and https are ever returned (any letter case), nothing else opens.
std::optional<QUrl> webLinkUrl(const QString &address);

} // namespace kelvara::ui
