#include "ui_kit/controls/rich_text.h"

#include "ui_kit/theme/kit_fonts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

// What a layout is drawn from besides the runs.
struct RunsText::LaidLook {
    TextStyle style;
    QColor colour, link, highlight, underline;
    friend bool operator==(const LaidLook &, const LaidLook &) = default;
};

namespace {

QString wordsOf(const std::vector<TextRun> &runs)
{
    QString words;
    for (const auto &run : runs)
        words += run.text;
    return words;
}

} // namespace

struct RunsText::Laid {
    qreal forWidth = 0;
    LaidLook look;
    std::unique_ptr<QTextLayout> layout;
    std::vector<std::pair<int, int>> linkSpans; // start, end in the text
    std::vector<QString> links;
    qreal height = 0;
    qreal width = 0;
};

RunsText::RunsText(std::vector<TextRun> runs, Look look, QWidget *parent)
    : QWidget(parent)
    , m_runs(std::move(runs))
    , m_look(std::move(look))
{
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RunsText::setRuns(std::vector<TextRun> runs)
{
    if (runs == m_runs)
        return;
    // Marks only colour and underline the words: the size changes with the words alone, and a
    // search that moves its highlight leaves the row's layout be.
    const bool sameWords = wordsOf(runs) == wordsOf(m_runs);
    m_runs = std::move(runs);
    m_laid.clear();
    if (!sameWords)
        updateGeometry();
    update();
}

void RunsText::setOnLink(std::function<void(const QString &)> onLink)
{
    m_onLink = std::move(onLink);
}

RunsText::LaidLook RunsText::currentLook() const
{
    const auto colourOf = [this](const std::function<QColor(const QWidget *)> &pick) {
        return pick ? pick(this) : QColor();
    };
    return {m_look.style(this), m_look.colour(this), colourOf(m_look.linkColour),
            colourOf(m_look.highlightColour), colourOf(m_look.underlineColour)};
}

const RunsText::Laid &RunsText::layout(qreal width) const
{
    LaidLook look = currentLook();
    const auto kept = std::find_if(m_laid.begin(), m_laid.end(), [&](const auto &laid) {
        return laid->forWidth == width && laid->look == look;
    });
    if (kept != m_laid.end()) {
        std::rotate(m_laid.begin(), kept, kept + 1);
        return *m_laid.front();
    }
    registerKitFonts();
    auto made = std::make_shared<Laid>();
    Laid &laid = *made;
    laid.forWidth = width;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    const TextStyle &style = look.style;
    for (const auto &run : m_runs) {
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        range.length = int(run.text.size());
        QTextCharFormat format;
        format.setForeground(look.colour);
        if (run.link && m_look.linkColour) {
            format.setForeground(look.link);
            format.setFontUnderline(true);
            if (m_look.underlineColour)
                format.setUnderlineColor(look.underline);
            laid.linkSpans.emplace_back(range.start, range.start + range.length);
            laid.links.push_back(*run.link);
        }
        if (run.highlighted && m_look.highlightColour)
            format.setForeground(look.highlight);
        range.format = format;
        formats << range;
        text += run.text;
    }
    QFont base;
    base.setFamilies({kDefaultFontFamily});
    laid.layout = std::make_unique<QTextLayout>(
        text, style.withItalic(m_look.italic || style.italic).font(base));
    laid.layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    int lines = 0;
    for (;;) {
        auto line = laid.layout->createLine();
        if (!line.isValid())
            break;
        if (m_look.maxLines > 0 && lines == m_look.maxLines) {
            line.setNumColumns(0);
            line.setPosition(QPointF(0, 1e6)); // beyond the last shown line
            break;
        }
        line.setLineWidth(width);
        line.setPosition(
            QPointF(0, lines * style.lineHeight + (style.lineHeight - line.height()) / 2));
        laid.width = std::max(laid.width, line.naturalTextWidth());
        ++lines;
    }
    laid.layout->endLayout();
    laid.height = std::max(1, lines) * style.lineHeight;
    laid.look = std::move(look);
    m_laid.insert(m_laid.begin(), std::move(made));
    if (m_laid.size() > 2)
        m_laid.pop_back();
    return *m_laid.front();
}

QSize RunsText::sizeHint() const
{
    const Laid &laid = layout(100000);
    return {int(std::ceil(laid.width)), int(laid.height)};
}

int RunsText::heightForWidth(int width) const
{
    return int(layout(std::max(1, width)).height);
}

std::optional<QString> RunsText::linkAt(QPoint position) const
{
    const Laid &laid = layout(width());
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const auto line = laid.layout->lineAt(i);
        if (!line.rect().adjusted(0, -2, 0, 2).contains(position) ||
            position.x() > line.naturalTextWidth())
            continue;
        const int at = line.xToCursor(position.x(), QTextLine::CursorOnCharacter);
        for (std::size_t k = 0; k < laid.linkSpans.size(); ++k)
            if (at >= laid.linkSpans[k].first && at < laid.linkSpans[k].second)
                return laid.links[k];
    }
    return std::nullopt;
}

void RunsText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Laid &laid = layout(width());
    const TextStyle &style = laid.look.style;
    const int shown = m_look.maxLines > 0 ? std::min(laid.layout->lineCount(), m_look.maxLines)
                                          : laid.layout->lineCount();
    const bool cut = m_look.maxLines > 0 && laid.layout->lineCount() > m_look.maxLines;
    for (int i = 0; i < shown; ++i) {
        const auto line = laid.layout->lineAt(i);
        if (cut && i == shown - 1) {
            // The last shown line ends with an ellipsis.
            p.setClipRect(QRectF(0, line.y(), width() - 16, style.lineHeight));
            line.draw(&p, QPointF());
            p.setClipping(false);
            p.setFont(laid.layout->font());
            p.setPen(m_look.colour(this));
            p.drawText(QPointF(width() - 14, line.y() + line.ascent()), u"\u2026"_s);
        } else {
            line.draw(&p, QPointF());
        }
    }
}

void RunsText::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(m_onLink && linkAt(event->position().toPoint()) ? Qt::PointingHandCursor
                                                              : Qt::ArrowCursor);
}

void RunsText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto link = linkAt(event->position().toPoint()); link && m_onLink)
        m_onLink(*link);
}

namespace {
RunsText::Look bodyLook(int maxLines = 0)
{
    return {[](const QWidget *w) { return appTextStylesOf(w).regular16; },
            [](const QWidget *w) { return appUiColorsOf(w).textPrimary; },
            [](const QWidget *w) { return appUiColorsOf(w).textLink; },
            [](const QWidget *w) { return appUiColorsOf(w).textLink; },
            false,
            maxLines,
            {}};
}
} // namespace

RunsText *makeLinkifiedText(const QString &text, const QString &query, QWidget *parent)
{
    return new RunsText(linkifyRuns(text, query), bodyLook(), parent);
}

RunsText *makeHighlightedText(const QString &text, const QString &query, int maxLines,
                              QWidget *parent)
{
    auto look = bodyLook(maxLines);
    look.linkColour = {};
    return new RunsText(highlightRuns(text, query), look, parent);
}

void setTextWithLink(RunsText *view, const QString &text, const QString &linkText)
{
    view->setRuns({{text + u' ', false, {}}, {linkText, false, linkText}});
}

RunsText *makeTextWithLink(const QString &text, const QString &linkText,
                           std::function<void()> onLink, QWidget *parent)
{
    RunsText::Look look{[](const QWidget *w) { return appTextStylesOf(w).regular16Tall; },
                        [](const QWidget *w) { return appUiColorsOf(w).textSecondary; },
                        [](const QWidget *w) { return appUiColorsOf(w).textSecondary; },
                        {},
                        false,
                        0,
                        {}};
    // Underlined in any case; tappable only with a callback.
    auto *view = new RunsText({}, look, parent);
    setTextWithLink(view, text, linkText);
    view->setOnLink(onLink ? std::function<void(const QString &)>(
                                 [onLink = std::move(onLink)](const QString &) { onLink(); })
                           : nullptr);
    return view;
}

QWidget *makeHintNote(const QString &text, QColor colour, std::optional<QString> linkText,
                      std::function<void()> onLink, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    class Line final : public QWidget {
    public:
        explicit Line(QColor c)
            : m_c(c)
        {
            setFixedWidth(1);
        }

    protected:
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_c); }

    private:
        QColor m_c;
    };
    layout->addWidget(new Line(colour));
    std::vector<TextRun> runs{{text, false, {}}};
    if (linkText)
        runs.push_back({u" "_s + *linkText, false, *linkText});
    RunsText::Look look{[](const QWidget *w) { return textThemeOf(w).style(12); },
                        [colour](const QWidget *) { return colour; },
                        [colour](const QWidget *) { return colour; },
                        {},
                        true,
                        0,
                        [](const QWidget *w) { return appColorsOf(w).skyBlue; }};
    auto *note = new RunsText(runs, look);
    note->setOnLink(onLink ? std::function<void(const QString &)>(
                                 [onLink = std::move(onLink)](const QString &) { onLink(); })
                           : nullptr);
    layout->addWidget(note, 1);
    return row;
}

} // namespace kelvara::ui
