#pragma once

#include "base/failures/failure.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace kelvara::values {

// Where a read stands and why it failed. The path is kept as views into the descriptions
// and the document, and made into text only when a read fails: decoding stays cheap. A
// quiet read keeps neither: its failures are answered again by the DOM reader, which words
// them.
struct JsonReader {
    struct Step {
        std::string_view key; // empty for a list position
        std::size_t index = 0;
    };
    std::vector<Step> path;
    QString typeName;             // of the whole read, until a described type is entered
    std::string_view currentType; // the described record, case or union being read
    std::optional<JsonFormatFailure> failure;
    bool quiet = false;

    void enter(std::string_view key)
    {
        if (!quiet)
            path.push_back({key, 0});
    }
    void enterIndex(std::size_t index)
    {
        if (!quiet)
            path.push_back({{}, index});
    }
    void leave()
    {
        if (!quiet)
            path.pop_back();
    }

    [[nodiscard]] QString pathText() const
    {
        QString text;
        for (const Step &step : path) {
            if (!text.isEmpty())
                text += u'.';
            if (step.key.empty())
                text += u'[' + QString::number(step.index) + u']';
            else
                text += QString::fromUtf8(step.key.data(), qsizetype(step.key.size()));
        }
        return text;
    }

    bool fail(const QString &message) { return quiet ? false : failAt(pathText(), message); }

    bool failAt(const QString &key, const QString &message)
    {
        if (quiet)
            return false;
        const QString type = currentType.empty() ? typeName
                                                 : QString::fromUtf8(currentType.data(),
                                                                     qsizetype(currentType.size()));
        failure = JsonFormatFailure{key, message, type};
        return false;
    }
};

// Values that hold themselves (a reply quoting a reply) are read by recursion: a document
// nested deeper than this is refused before the stack runs out.
inline constexpr int kMaxBoxDepth = 64;

// One level of such a value while it is read, on this thread.
class BoxDepth {
public:
    BoxDepth() { ++s_depth; }
    ~BoxDepth() { --s_depth; }
    BoxDepth(const BoxDepth &) = delete;
    BoxDepth &operator=(const BoxDepth &) = delete;

    [[nodiscard]] static bool withinLimit() { return s_depth <= kMaxBoxDepth; }
    [[nodiscard]] static QString refusal()
    {
        return QStringLiteral("Nested deeper than %1 levels").arg(kMaxBoxDepth);
    }

private:
    static inline thread_local int s_depth = 0;
};

} // namespace kelvara::values
