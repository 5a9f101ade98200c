#pragma once

#include "models/records/room_records.h"

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <memory>

class QPainter;
class QVariantAnimation;
class QWidget;

namespace kelvara::ui {
class LottieFrames;
}

namespace kelvara::room {

// One reaction rising from the bottom of the overlay over 4 s: it fades in, holds and fades out
// while its picture grows from 24 to 64 px, the sender's name on a chip under it. Its animation
// plays only when `animated`; otherwise it rises with a still picture. Not a widget of its own:
// the overlay paints every reaction in one pass, and a reaction asks it to repaint only where it
// was and is.
class FloatingReaction final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlightMs = 4000;
    static constexpr int kSmallBox = 24;
    static constexpr int kLargeBox = 64;

    // `travel`: how far it may sit from the left (xPos of the width) and how high it rises.
    FloatingReaction(models::RoomReactionEntity reaction, QSize travel, bool animated,
                     QWidget *overlay);
    ~FloatingReaction() override;

    // Flies again from the bottom with another reaction: a steady stream reuses the oldest.
    void restart(models::RoomReactionEntity reaction, QSize travel, bool animated);

    [[nodiscard]] const models::RoomReactionEntity &reaction() const { return m_reaction; }
    [[nodiscard]] qreal opacity() const { return m_opacity; }
    [[nodiscard]] qreal boxSize() const { return m_box; }
    // The distance of its bottom from the overlay's bottom.
    [[nodiscard]] qreal risen() const { return m_risen; }
    // Where it is drawn, in the overlay.
    [[nodiscard]] QRect geometry() const { return m_geometry; }
    // The frame of its animation showing now; null for a broken animation.
    [[nodiscard]] QImage picture() const;

    void paint(QPainter &painter) const;

private:
    void fly(qreal progress);
    void paintChip();

    QWidget *m_overlay;
    models::RoomReactionEntity m_reaction;
    QSize m_travel;
    double m_x = 0; // xPos, or a random place for a reaction without one
    std::shared_ptr<ui::LottieFrames> m_frames; // shared with every reaction of its type
    bool m_animated = true;
    QVariantAnimation *m_flight;
    QPixmap m_chip; // the sender's name; none when it has no name
    QRect m_geometry;
    qreal m_opacity = 0;
    qreal m_box = kSmallBox;
    qreal m_risen = 0;
    int m_frame = 0;
};

} // namespace kelvara::room
