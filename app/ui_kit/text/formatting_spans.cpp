#include "ui_kit/text/formatting_spans.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

const std::vector<FormattingPattern> &chatFormattingPatterns()
{
    static const std::vector<FormattingPattern> patterns{
        {u"*"_s, uR"(\*[^\*]+\*)"_s, {}, RunFormat::bold},
        {u"_"_s, u"_[^_]+_"_s, {}, RunFormat::italic},
        {u"~"_s, u"~[^~]+~"_s, {}, RunFormat::strikeOut},
        {u"`"_s, u"`[^`]+`"_s, {}, RunFormat::monospace},
    };
    return patterns;
}

std::vector<FormattedSpan> formatSpans(const QString &text,
                                       const std::vector<FormattingPattern> &patterns)
{
    QStringList sources;
    std::vector<QRegularExpression> own;
    for (const auto &p : patterns) {
        sources << p.pattern;
        own.emplace_back(p.pattern);
    }
    const QRegularExpression combined(sources.join(u'|'));
    std::vector<FormattedSpan> out;
    qsizetype last = 0;
    auto it = combined.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back({text.mid(last, m.capturedStart() - last), RunFormat::plain});
        const QString part = m.captured(0);
        RunFormat format = RunFormat::plain;
        for (std::size_t i = 0; i < own.size(); ++i) {
            if (own[i].match(part).hasMatch()) {
                format = patterns[i].format;
                break;
            }
        }
        out.push_back({part, format});
        last = m.capturedEnd();
    }
    out.push_back({text.mid(last), RunFormat::plain});
    return out;
}

} // namespace kelvara::ui
