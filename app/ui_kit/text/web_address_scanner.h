#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kelvara::ui {

// Where a web address lies in a text: [start, end).
struct AddressSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const AddressSpan &, const AddressSpan &) = default;
};

// Finds the matches of the address pattern
//   ((https?:\/\/)?(www\.)?[\w.-]+\.[a-zA-Z]{2,6}(:\d+)?(\/[\w@:%_+.~#?&//=~-]*)?)
// (any letter case, ASCII classes) exactly as a backtracking engine would, left to right, but
// in time linear in the text: a backtracking engine goes quadratic on long runs of word
// characters without a dot, which a chat message can be.
class WebAddressScanner final {
public:
    explicit WebAddressScanner(const QString &text);

    // The leftmost match that starts at or after `from`.
    [[nodiscard]] std::optional<AddressSpan> next(qsizetype from) const;

private:
    [[nodiscard]] std::optional<qsizetype> matchEndAt(qsizetype start) const;
    [[nodiscard]] std::optional<qsizetype> hostEndAt(qsizetype hostStart) const;
    [[nodiscard]] qsizetype tailEnd(qsizetype afterLetters) const;

    const QString &m_text;
    // For each position in a run of [\w.-]: the last dot of that run that two letters follow,
    // or -1; the greedy host backs off to exactly that dot.
    std::vector<qsizetype> m_lastDotOfRun;
};

} // namespace kelvara::ui
