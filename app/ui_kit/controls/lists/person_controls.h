#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QImage>
#include <QSizeF>

#include <functional>
#include <optional>

namespace kelvara::ui {

// The pixel size of an avatar's initials: 36 px medium, scaled down (never up) to fit the disc
// inside a padding of a sixth of its diameter, at most 16 px. `naturalAt36` is the initials'
// size at 36 px.
qreal initialsPixelSize(qreal diameter, QSizeF naturalAt36);

// A person as a circle: the picture when there is one, over the initials on a disc.
class UserAvatar final : public QWidget {
    Q_OBJECT
public:
    UserAvatar(QString name, int radius = 20, bool outlined = false, QWidget *parent = nullptr);
    void setName(QString name);
    void setRadius(int radius);
    [[nodiscard]] int radius() const { return m_radius; }
    void setImage(QImage image); // the image source: shown instead of the address's picture
    // The network picture at url (none when empty); drawn once it has arrived.
    void setImageUrl(const QString &url);
    QString initials() const;
    QImage shownImage() const { return m_image.isNull() ? m_networkImage : m_image; }
    QColor discColor() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_name;
    int m_radius;
    bool m_outlined;
    QImage m_image;
    QString m_url;
    QImage m_networkImage;
};

// Five stars; it keeps the chosen level and reports each click as 1..5.
class RatingStars final : public QWidget {
    Q_OBJECT
public:
    explicit RatingStars(std::function<void(int)> onChanged, std::optional<int> initial = {},
                         QWidget *parent = nullptr);
    int level() const { return m_level; } // 0 unrated, 1..5
    QColor starColor(int position) const;
    QRect starRect(int position) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(int)> m_onChanged;
    int m_level = 0;
};

} // namespace kelvara::ui
