#pragma once

#include "ui_kit/painting/look_cache.h"
#include "ui_kit/theme/text_style.h"

#include <QWidget>

#include <functional>
#include <tuple>

namespace kelvara::ui {

// A text in a theme style and colour, both read at paint time so theme changes follow.
// Wraps to its width (height for width); maxLines 1 cuts with an ellipsis.
class KitLabel final : public QWidget {
    Q_OBJECT
public:
    using StyleOf = std::function<TextStyle(const QWidget *)>;
    using ColourOf = std::function<QColor(const QWidget *)>;
    KitLabel(QString text, StyleOf style, ColourOf colour, QWidget *parent = nullptr);
    void setText(QString text);
    QString text() const { return m_text; }
    void setColour(ColourOf colour);
    void setMaxLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    QColor colour() const { return m_colour(this); }
    TextStyle style() const { return m_style(this); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    StyleOf m_style;
    ColourOf m_colour;
    int m_maxLines = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The text as last drawn, and what it was drawn from.
    // Labels over video repaint with every frame: the text is laid out once per look.
    LookCache<std::tuple<QString, QColor, Qt::Alignment, int, TextStyle>> m_look;
};

} // namespace kelvara::ui
