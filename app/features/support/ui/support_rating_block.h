#pragma once

#include <QWidget>

class QLabel;

namespace kelvara::ui {
class KitButton;
class RatingStars;
} // namespace kelvara::ui

namespace kelvara::support {

class SupportChatComposer;

// The end of a case: the stars, then "Rate"; once rated, the thanks and the deletion notice,
// the stars frozen. The composer holds the rating and its rules; the block draws them.
class SupportRatingBlock final : public QWidget {
    Q_OBJECT
public:
    explicit SupportRatingBlock(SupportChatComposer &composer, QWidget *parent = nullptr);
    void render();

private:
    SupportChatComposer &m_composer;
    QLabel *m_title;
    ui::RatingStars *m_stars;
    QLabel *m_deletion;
    ui::KitButton *m_rate;
};

} // namespace kelvara::support
