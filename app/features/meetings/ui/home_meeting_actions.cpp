/*
 * Stacks a large quick-meeting card over a row of three smaller ones and decides which are
 * visible. Whether a row card has an action is settled at construction; the feature switches come
 * in through follow, which sets the visibility of the quick card and the settings card only.
 */
#include "features/meetings/ui/home_meeting_actions.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "features/meetings/ui/home_meeting_cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

// Takes pointers to text fields instead of strings, so that the language callback can read the
// same fields again from the table that then applies to the card.
MeetingTypeCard *actionCard(QWidget *parent, const QString &name,
                            QString CreateMeetingTexts::*title,
                            QString CreateMeetingTexts::*subtitle,
                            const std::function<void(QWidget *)> &open)
{
    auto *card = new MeetingTypeCard({}, {}, parent);
    card->setObjectName(name);
    onLanguageChange(card, [card, title, subtitle] {
        const CreateMeetingTexts &texts = textsOf<CreateMeetingTexts>(card);
        card->setTexts(texts.*title, texts.*subtitle);
    });
    // The lambda keeps its own copy of open, since the referenced function may be gone by the time
    // of a tap; the card passes itself as the anchor.
    card->setOnTap([card, open] {
        if (open)
            open(card);
    });
    // A hidden widget takes no room in the layout, so the remaining cards share the row.
    card->setVisible(bool(open));
    return card;
}

} // namespace

HomeMeetingActions::HomeMeetingActions(std::shared_ptr<models::FeatureFlagsHolder> flags,
                                       Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_flags(std::move(flags))
    , m_actions(std::move(actions))
    , m_quick(new NewVideoMeetingCard(this))
{
    setObjectName(u"homeMeetingActions"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_quick->setOnTap([this] {
        if (m_actions.startQuickMeeting)
            m_actions.startQuickMeeting();
    });
    column->addWidget(m_quick);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    column->addLayout(row);
    // The names of the entries the meetings branch offered before the row.
    m_withSettings = actionCard(this, u"createMeetingEntry"_s, &CreateMeetingTexts::withSettings,
                                &CreateMeetingTexts::withSettingsHint, m_actions.openRoomCreate);
    row->addWidget(m_withSettings);
    row->addWidget(actionCard(this, u"scheduleMeetingEntry"_s, &CreateMeetingTexts::schedule,
                              &CreateMeetingTexts::scheduleHint, m_actions.openSchedule));
    row->addWidget(actionCard(this, u"joinByLink"_s, &CreateMeetingTexts::connect,
                              &CreateMeetingTexts::connectHint, m_actions.openJoin));
    // Comes last because follow uses m_withSettings, which must be set by then. Without a holder,
    // follow runs once with an empty map.
    if (m_flags)
        m_flags->watch(this, [this](const models::FeatureFlagMap &map) { follow(map); });
    else
        follow({});
}

void HomeMeetingActions::follow(const models::FeatureFlagMap &flags)
{
    m_quick->setVisible(models::featureFlagEnabled(flags, u"instantMeeting"_s));
    // The action is checked again here: the switch alone would bring back a card that actionCard
    // hid for want of one.
    m_withSettings->setVisible(m_actions.openRoomCreate &&
                               models::featureFlagEnabled(flags, u"meetingSetup"_s));
}

} // namespace kelvara::meetings
