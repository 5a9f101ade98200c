#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace kelvara::ui {
class KitButton;
class RatingStars;
} // namespace kelvara::ui

namespace kelvara::support {

// The end of a case: the stars, then "Rate"; once rated, the thanks and the deletion notice,
// the stars frozen. `onRate` gets the chosen number of stars.
class SupportRatingBlock final : public QWidget {
    Q_OBJECT
public:
    SupportRatingBlock(std::function<void(int)> onRate, QWidget *parent = nullptr);
    [[nodiscard]] bool rated() const { return m_rated; }
    [[nodiscard]] int chosen() const { return m_chosen; }

private:
    void render();

    std::function<void(int)> m_onRate;
    int m_chosen = 0;
    bool m_rated = false;
    QLabel *m_title;
    ui::RatingStars *m_stars;
    QLabel *m_deletion;
    ui::KitButton *m_rate;
};

} // namespace kelvara::support
