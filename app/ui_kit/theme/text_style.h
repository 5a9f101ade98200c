#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace kelvara::ui {

// A text style of the theme: no colour or family of its own unless set; line height in px.
struct TextStyle {
    qreal size = 14;
    int weight = 400;
    int lineHeight = 20;
    QString family; // empty: the theme's default family
    std::optional<QColor> color;
    bool italic = false;
    qreal letterSpacing = 0;

    qreal height() const { return qreal(lineHeight) / size; } // the stored factor
    TextStyle withSize(qreal px) const;
    TextStyle withWeight(int w) const;
    TextStyle withItalic(bool on = true) const;
    QFont font(const QFont &base = QFont()) const;
    QColor colorOr(const QColor &fallback) const { return color.value_or(fallback); }
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The toolkit's text-style interpolation: numbers blend, other fields switch at t = 0.5.
TextStyle lerpTextStyle(const TextStyle &a, const TextStyle &b, qreal t);

} // namespace kelvara::ui
