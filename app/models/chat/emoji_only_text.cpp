#include "models/chat/emoji_only_text.h"

#include "models/chat/chat_kit_message.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvara::models {

extern const char32_t kEmojiSequenceTable[];
extern const std::size_t kEmojiSequenceTableSize;

namespace {

// The emoji sequences as a trie over UTF-16 code units, built once on first use.
class EmojiTrie {
public:
    EmojiTrie()
    {
        m_nodes.emplace_back();
        std::uint32_t node = 0;
        for (std::size_t i = 0; i < kEmojiSequenceTableSize; ++i) {
            const char32_t point = kEmojiSequenceTable[i];
            if (point == 0) {
                m_nodes[node].terminal = true;
                node = 0;
                continue;
            }
            char16_t units[2];
            const auto count = QChar::requiresSurrogates(point) ? 2 : 1;
            if (count == 2) {
                units[0] = QChar::highSurrogate(point);
                units[1] = QChar::lowSurrogate(point);
            } else {
                units[0] = char16_t(point);
            }
            for (int u = 0; u < count; ++u)
                node = childOrAdd(node, units[u]);
        }
        for (auto &each : m_nodes)
            std::ranges::sort(each.children, {}, &Edge::unit);
    }

    // Whether the text splits into sequences from end to end.
    [[nodiscard]] bool spans(QStringView text) const
    {
        const auto size = text.size();
        if (size == 0)
            return false;
        QVarLengthArray<bool, 128> reached(size + 1, false);
        reached[0] = true;
        for (qsizetype start = 0; start < size; ++start) {
            if (!reached[start])
                continue;
            std::uint32_t node = 0;
            for (qsizetype at = start; at < size; ++at) {
                const auto next = child(node, text[at].unicode());
                if (!next)
                    break;
                node = *next;
                if (m_nodes[node].terminal)
                    reached[at + 1] = true;
            }
        }
        return reached[size];
    }

private:
    struct Edge {
        char16_t unit;
        std::uint32_t node;
    };
    struct Node {
        std::vector<Edge> children;
        bool terminal = false;
    };

    std::uint32_t childOrAdd(std::uint32_t node, char16_t unit)
    {
        for (const auto &edge : m_nodes[node].children) {
            if (edge.unit == unit)
                return edge.node;
        }
        const auto added = std::uint32_t(m_nodes.size());
        m_nodes.emplace_back();
        m_nodes[node].children.push_back({unit, added});
        return added;
    }

    [[nodiscard]] std::optional<std::uint32_t> child(std::uint32_t node, char16_t unit) const
    {
        const auto &children = m_nodes[node].children;
        const auto found = std::ranges::lower_bound(children, unit, {}, &Edge::unit);
        if (found == children.end() || found->unit != unit)
            return std::nullopt;
        return found->node;
    }

    std::vector<Node> m_nodes;
};

const EmojiTrie &emojiTrie()
{
    static const EmojiTrie trie;
    return trie;
}

} // namespace

bool isEmojiOnlyText(QStringView text)
{
    return emojiTrie().spans(text);
}

bool isEmojiOnlyText(const ChatTextMessage &message)
{
    return isEmojiOnlyText(QStringView(message.text));
}

} // namespace kelvara::models
