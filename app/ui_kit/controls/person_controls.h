#pragma once

#include "ui_kit/controls/kit_control.h"

#include <QImage>

#include <functional>
#include <optional>

namespace kelvara::ui {

// A person as a circle: the picture when there is one, over the initials on a disc.
class UserAvatar final : public QWidget {
    Q_OBJECT
public:
    UserAvatar(QString name, int radius = 20, bool outlined = false, QWidget *parent = nullptr);
    void setImage(QImage image); // a decoded picture (network loading is the caller's)
    QString initials() const;
    QColor discColor() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_name;
    int m_radius;
    bool m_outlined;
    QImage m_image;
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
