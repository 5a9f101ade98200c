#pragma once

#include "ui_kit/text/text_runs.h"
#include "ui_kit/theme/text_style.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::ui {

// Runs of one text drawn as rich text: link runs underlined with a tap action and the click
// cursor, highlighted runs in the highlight colour.
class RunsText final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::function<TextStyle(const QWidget *)> style;
        std::function<QColor(const QWidget *)> colour;
        std::function<QColor(const QWidget *)> linkColour;      // links (and their underline)
        std::function<QColor(const QWidget *)> highlightColour; // query matches
        bool italic = false;
        int maxLines = 0;
        std::function<QColor(const QWidget *)> underlineColour; // the link colour when unset
    };
    RunsText(std::vector<TextRun> runs, Look look, QWidget *parent = nullptr);
    // Where a link tap goes; none: taps do nothing (the kit opens no address itself).
    void setOnLink(std::function<void(const QString &)> onLink);
    std::optional<QString> linkAt(QPoint position) const;
    const std::vector<TextRun> &runs() const { return m_runs; }
    void setRuns(std::vector<TextRun> runs);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Laid;
    struct LaidLook;
    const Laid &layout(qreal width) const;
    LaidLook currentLook() const;

    std::vector<TextRun> m_runs;
    Look m_look;
    std::function<void(const QString &)> m_onLink;
    // Shaping is the cost and a layout asks for the same text up to three times (size hint,
    // height for its width, paint): the last two layouts, by width and look, newest first.
    mutable std::vector<std::shared_ptr<const Laid>> m_laid;
};

// Texts with tappable addresses and coloured search matches.
RunsText *makeLinkifiedText(const QString &text, const QString &query, QWidget *parent = nullptr);
// Every match of the query coloured, on at most maxLines lines with an ellipsis.
RunsText *makeHighlightedText(const QString &text, const QString &query, int maxLines,
                              QWidget *parent = nullptr);
// Gives a text made by makeTextWithLink new words.
void setTextWithLink(RunsText *view, const QString &text, const QString &linkText);
// A secondary sentence followed by an underlined, tappable link text.
RunsText *makeTextWithLink(const QString &text, const QString &linkText,
                           std::function<void()> onLink, QWidget *parent = nullptr);
// An italic note beside a vertical line in the note's colour, with an optional link.
QWidget *makeHintNote(const QString &text, QColor colour, std::optional<QString> linkText,
                      std::function<void()> onLink, QWidget *parent = nullptr);

} // namespace kelvara::ui
