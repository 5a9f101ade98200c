/*
 * Keeps a list of rising reactions, oldest first, and paints them itself in that order. Own and
 * received reactions arrive by separate entries, the received ones passing a visibility check and
 * a repeat check, and meet in one method that adds or recycles a widget. One single-shot timer,
 * restarted by every arrival, empties the whole list at once.
 */
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"

#include "base/time/delay_timer.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/reactions/floating_reaction.h"
#include "models/records/uuid.h"

#include <QPaintEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::room {

ReactionsOverlay::ReactionsOverlay(const MeetingRoomHolder &meeting,
                                   core::AppConfigHolder &settings, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_settings(settings)
    , m_clear(new DelayTimer(this))
    , m_rainVisible(settings.state().isReactionsRainVisible)
{
    setObjectName(u"reactionsOverlay"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clear->setSingleShot(true);
    m_clear->setInterval(kShownFor);
    connect(m_clear, &DelayTimer::timeout, this, [this] {
        for (const auto &reaction : std::as_const(m_shown))
            delete reaction.data();
        m_shown.clear();
        update();
    });
    // Turning the rain off stops later arrivals only; those already up stay until the timer clears
    // them.
    settings.watch(this, [this](const core::AppConfigState &state) {
        m_rainVisible = state.isReactionsRainVisible;
    });
}

ReactionsOverlay::~ReactionsOverlay() = default;

// Skips both checks for received reactions and leaves the remembered last one alone. The fresh id
// and the "you" text replace what the entity carried.
void ReactionsOverlay::showOwn(const models::RoomReactionEntity &reaction)
{
    showIncomingReaction({models::newUuidV4(), textsOf<MeetingScreenTexts>(this).you,
                          reaction.reactionType, reaction.xPos});
}

void ReactionsOverlay::showReceived(const models::RoomReactionEntity &reaction)
{
    if (!m_rainVisible || m_meeting.state().view.onTheGoEnabled)
        return;
    // A message delivered twice; two real ones from one sender differ in where they rise.
    const models::RoomReactionPayload payload{reaction.displayName, reaction.reactionType,
                                              reaction.xPos};
    // Only the directly preceding reaction counts: A, A shows one, while A, B, A shows three. One
    // turned away above is not remembered.
    if (m_lastReceived == payload)
        return;
    m_lastReceived = payload;
    showIncomingReaction(reaction);
}

void ReactionsOverlay::showIncomingReaction(const models::RoomReactionEntity &reaction)
{
    m_clear->start();
    // Half the overlay in each direction, taken on arrival: 1200 by 800 gives 600 by 400. A later
    // resize does not change it.
    const QSize travel(width() / 2, height() / 2);
    const bool animated = m_settings.state().isAnimatedReactionsEnabled;
    // Past the cap the oldest gives its place, and its widget, to the newest.
    if (m_shown.size() >= kMaxShown)
        if (FloatingReaction *oldest = m_shown.takeFirst()) {
            // With 30 up, the 31st reuses the first widget and moves it to the end, so the count
            // stays 30 and it is drawn on top. If that widget is already gone, its entry has still
            // been taken out and a new one is made below.
            oldest->restart(reaction, travel, animated);
            m_shown.append(oldest);
            return;
        }
    m_shown.append(new FloatingReaction(reaction, travel, animated, this));
}

void ReactionsOverlay::paintEvent(QPaintEvent *event)
{
    // Reactions outside the area being redrawn are skipped, so a small update does not repaint
    // them all.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto &reaction : std::as_const(m_shown))
        if (reaction && event->rect().intersects(reaction->geometry()))
            reaction->paint(painter);
}

QList<FloatingReaction *> ReactionsOverlay::shown() const
{
    // Leaves out entries whose widget is gone. The pointers are good only until the next clearing,
    // which deletes the widgets.
    QList<FloatingReaction *> shown;
    for (const auto &reaction : m_shown)
        if (reaction)
            shown.append(reaction);
    return shown;
}

} // namespace kelvara::room
