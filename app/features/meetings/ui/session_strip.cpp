/*
 * Shows meeting sessions as cards, one page at a time, with arrows and a sideways drag to turn
 * pages. Each change of list, selection or page ends in build, which throws away the cards and
 * makes those of m_page anew from m_sessions, m_selected and m_perPage. slideTo lays a PageSlide
 * over the cards, which animates pictures of the old and new page and then deletes itself, so the
 * cards below are already the real ones while it moves. Choosing a card only calls m_choose; the
 * mark comes back through setSessions.
 */
#include "features/meetings/ui/session_strip.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/session_texts.h"
#include "features/meetings/ui/fading_icon_button.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/layout/drag_watch.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/kit_motion.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

constexpr int kShownAvatars = 3;

ui::KitLabel *cardLine(ui::KitLabel::StyleOf style, QString text)
{
    auto *label = new ui::KitLabel(std::move(text), std::move(style), [](const QWidget *w) {
        return ui::appUiColorsOf(w).textPrimary;
    });
    label->setMaxLines(2);
    // Presses on the text have to reach the card, which holds the tap handler.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One session: when it ran, how long, and who was there.
class SessionCard final : public ui::KitControl {
public:
    SessionCard(const models::RoomSessionEntity &session, bool selected, QWidget *parent)
        : KitControl(parent)
        , m_selected(selected)
    {
        setObjectName(u"sessionCard:"_s + session.roomSid);
        const LocalizedTexts counts(languageOf(parent));
        const SessionCardLines lines =
            sessionCardLines(session, textsOf<MeetingDetailsTexts>(parent),
                             textsOf<MeetingListsTexts>(parent), counts);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 8);
        column->setSpacing(4);
        auto *headline = cardLine([](const QWidget *w) { return ui::appTextStylesOf(w).medium14; },
                                  lines.headline);
        headline->setObjectName(u"sessionHeadline"_s);
        auto *detail = cardLine([](const QWidget *w) { return ui::appTextStylesOf(w).regular12; },
                                lines.detail);
        detail->setObjectName(u"sessionDetail"_s);
        column->addWidget(headline);
        column->addWidget(detail);
        column->addStretch();
        auto *people = new QHBoxLayout;
        people->setSpacing(8);
        auto *faces = new QWidget;
        faces->setFixedSize(76, 36);
        faces->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The faces come from the list of participants, at x 0, 20 and 40, while the count beside
        // them comes from totalUsers.
        for (int i = 0; i < std::min<int>(kShownAvatars, int(session.participants.size())); ++i) {
            const models::RoomSessionUserEntity &user = session.participants.at(i);
            auto *avatar =
                new ui::UserAvatar(user.displayName.value_or(QString()), 16, true, faces);
            avatar->setImageUrl(user.avatarUrl.value_or(QString()));
            avatar->move(i * 20, 2);
        }
        people->addWidget(faces);
        // With 8 users in total the line counts 5 more; with 3 or fewer there is no line.
        if (session.totalUsers > kShownAvatars) {
            auto *more = cardLine([](const QWidget *w) { return ui::appTextStylesOf(w).regular12; },
                                  textsOf<MeetingDetailsTexts>(parent).moreParticipants.arg(
                                      session.totalUsers - kShownAvatars));
            more->setObjectName(u"sessionMore"_s);
            people->addWidget(more, 1);
        } else {
            people->addStretch();
        }
        column->addLayout(people);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::AppUiColors &colours = ui::appUiColorsOf(this);
        QColor fill = m_selected ? colours.fillStrong : colours.fillSecondary;
        if (states().hovered && !m_selected)
            fill = colours.fieldFill;
        ui::fillRoundedRect(*this, 12, fill);
        if (m_selected) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colours.outlineAccent, 1));
            // Half a pixel in, so the 1 px outline fills whole pixels and is not cut at the edge.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        }
    }

private:
    bool m_selected;
};

// The page left and the page shown side by side, moving over the cards while the page changes;
// it goes when they stand.
class PageSlide final : public QWidget {
public:
    // The slide is a child of the strip, not of the cards: grabbing the cards would otherwise
    // picture the slide itself.
    PageSlide(QPixmap from, QWidget *cards, int direction, QWidget *strip)
        : QWidget(strip)
        , m_from(std::move(from))
        , m_cards(cards)
        , m_direction(direction)
    {
        setObjectName(u"sessionsPageSlide"_s);
        setGeometry(cards->geometry());
        auto *move = new QVariantAnimation(this);
        move->setDuration(SessionStrip::kSlideMs);
        move->setEasingCurve(ui::easeInOutCurve());
        move->setStartValue(0.0);
        move->setEndValue(1.0);
        connect(move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_progress = value.toReal();
            update();
        });
        connect(move, &QVariantAnimation::finished, this, &QObject::deleteLater);
        move->start();
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The new cards are drawn once they stand in their places.
        if (m_to.isNull())
            m_to = m_cards->grab();
        QPainter painter(this);
        // Width 300, halfway forward: shift is 150, the old page stands at -150 and the new one at
        // 150. Backward, with direction -1, shift is -150, so the old page is at 150 and the new
        // one comes from the left at -150.
        const int shift = int(m_progress * width()) * m_direction;
        painter.drawPixmap(-shift, 0, m_from);
        painter.drawPixmap(m_direction * width() - shift, 0, m_to);
    }

private:
    QPixmap m_from;
    QPixmap m_to;
    QWidget *m_cards;
    int m_direction;
    qreal m_progress = 0;
};

} // namespace

SessionStrip::SessionStrip(std::function<void(const models::RoomSessionEntity &)> choose,
                           QWidget *parent)
    : QWidget(parent)
    , m_choose(std::move(choose))
    , m_previous(new FadingIconButton(ui::KelvaraIcons::caret_left.asset(), 24))
    , m_next(new FadingIconButton(ui::KelvaraIcons::caret_right.asset(), 24))
    , m_cards(new QWidget)
{
    setObjectName(u"sessionStrip"_s);
    m_previous->setObjectName(u"sessionsPrevious"_s);
    m_next->setObjectName(u"sessionsNext"_s);
    m_cards->setObjectName(u"sessionCards"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_previous);
    row->addWidget(m_cards, 1);
    row->addWidget(m_next);
    new QHBoxLayout(m_cards);
    m_cards->layout()->setContentsMargins(0, 0, 0, 0);
    m_cards->layout()->setSpacing(12);
    // A drag is taken as a page turn only when it goes further sideways than up or down. Released
    // at kSwipeDistance or beyond, one to the left shows the next page and one to the right the
    // previous.
    new ui::DragWatch(m_cards, {.claims =
                                    [](QPoint travelled) {
                                        return std::abs(travelled.x()) > std::abs(travelled.y());
                                    },
                                .moved = {},
                                .released =
                                    [this](QPoint travelled) {
                                        if (std::abs(travelled.x()) >= kSwipeDistance)
                                            slideTo(m_page + (travelled.x() < 0 ? 1 : -1));
                                    }});
    // Needed before build, which computes with it and, through pageCount, divides by it.
    m_perPage = sessionCardsPerPage(width());
    build();
}

void SessionStrip::setSessions(const QList<models::RoomSessionEntity> &sessions,
                               const std::optional<models::RoomSessionEntity> &selected)
{
    if (sessions == m_sessions && selected == m_selected)
        return;
    // Another list starts at its first page; a mere change of selection stays on the page the user
    // is on.
    if (sessions != m_sessions)
        m_page = 0;
    m_sessions = sessions;
    m_selected = selected;
    build();
}

int SessionStrip::pageCount() const
{
    // Rounds up: 7 sessions at 3 per page make (7 + 2) / 3 = 3 pages. No sessions still count as
    // one page, so the clamps on m_page keep a valid range of 0 to 0.
    return std::max<int>(1, int((m_sessions.size() + m_perPage - 1) / m_perPage));
}

void SessionStrip::showPage(int page)
{
    m_page = std::clamp(page, 0, pageCount() - 1);
    build();
}

void SessionStrip::slideTo(int page)
{
    // Clamping first makes a drag past either end land on the current page and do nothing.
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_page)
        return;
    const int direction = page > m_page ? 1 : -1;
    delete m_slide;
    // The page left has to be grabbed before build replaces its cards; the new page is grabbed in
    // the slide's first paint, after build.
    if (ui::kitAnimationsOn() && m_cards->isVisible())
        m_slide = new PageSlide(m_cards->grab(), m_cards, direction, this);
    m_page = page;
    build();
}

void SessionStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    delete m_slide;
    const int perPage = sessionCardsPerPage(width());
    if (perPage == m_perPage)
        return;
    m_perPage = perPage;
    // The new pages start again at the first, sliding back to it.
    const int page = m_page;
    // A page number means other sessions once the page size changes: page 1 starts at the third
    // session with 2 per page and at the fourth with 3.
    m_page = 0;
    build();
    // The page left has no picture here, so only the first page is drawn, coming in from the left.
    if (page > 0 && ui::kitAnimationsOn() && m_cards->isVisible())
        m_slide = new PageSlide(QPixmap(), m_cards, -1, this);
}

void SessionStrip::build()
{
    setFixedHeight(m_perPage == 2 ? 140 : 120);
    auto *row = static_cast<QHBoxLayout *>(m_cards->layout());
    // takeAt hands over the layout item but not its widget, so both are removed. The widget goes
    // later because a tap may lead here through m_choose and setSessions while the card's handler
    // is still running.
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *gone = item->widget())
            gone->deleteLater();
        delete item;
    }
    const qsizetype first = qsizetype(m_page) * m_perPage;
    for (qsizetype i = first; i < first + m_perPage; ++i) {
        if (i >= m_sessions.size()) {
            row->addWidget(new QWidget, 1); // the last page keeps its empty places
            continue;
        }
        const models::RoomSessionEntity &session = m_sessions.at(i);
        const bool selected = m_selected && m_selected->roomSid == session.roomSid;
        auto *card = new SessionCard(session, selected, m_cards);
        // Captures a copy of the session, as m_sessions may be replaced while the card lives.
        card->setOnTap([this, session] { m_choose(session); });
        row->addWidget(card, 1);
    }
    // Set on every build, since whether a neighbouring page exists depends on m_page and the page
    // count. At either end the arrow gets an empty handler.
    m_previous->setOnTap(m_page > 0 ? std::function<void()>([this] { slideTo(m_page - 1); })
                                    : std::function<void()>());
    m_next->setOnTap(m_page < pageCount() - 1
                         ? std::function<void()>([this] { slideTo(m_page + 1); })
                         : std::function<void()>());
}

} // namespace kelvara::meetings
