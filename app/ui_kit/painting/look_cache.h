#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <optional>
#include <utility>

namespace kelvara::ui {

// A widget's picture as last drawn, for widgets repainted far more often than they change
// (everything over video repaints with each frame): drawn again only when the widget's size
// or the look it is drawn from changes. Look is any value with ==.
template <class Look> class LookCache {
public:
    template <class Draw> const QPixmap &pictureOf(const QWidget &widget, Look look, Draw &&draw)
    {
        const qreal dpr = widget.devicePixelRatioF();
        const QSize pixels = widget.size() * dpr;
        if (m_picture.size() != pixels || m_look != look) {
            m_look = std::move(look);
            // A new look at the same size draws over the old picture: a fresh buffer for each
            // change (rows handed new people as a search narrows) costs more than the drawing.
            if (m_picture.size() != pixels)
                m_picture = QPixmap(pixels);
            m_picture.setDevicePixelRatio(dpr);
            m_picture.fill(Qt::transparent);
            QPainter painter(&m_picture);
            painter.setRenderHint(QPainter::Antialiasing);
            std::forward<Draw>(draw)(painter);
        }
        return m_picture;
    }

private:
    std::optional<Look> m_look;
    QPixmap m_picture;
};

} // namespace kelvara::ui
