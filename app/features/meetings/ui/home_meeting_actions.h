#pragma once

#include "models/support/feature_flags.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::meetings {

class MeetingTypeCard;
class NewVideoMeetingCard;

// The home's create actions: the quick-meeting card over a row of "With settings",
// "Schedule" and "Connect", each card shown as the feature switches allow and the row
// following them as they change. A card without its action is left out; the opening actions
// get the card to anchor at.
class HomeMeetingActions final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> startQuickMeeting;
        std::function<void(QWidget *anchor)> openRoomCreate;
        std::function<void(QWidget *anchor)> openSchedule;
        std::function<void(QWidget *anchor)> openJoin;
    };

    // flags: none turns every feature on.
    HomeMeetingActions(std::shared_ptr<models::FeatureFlagsHolder> flags, Actions actions,
                       QWidget *parent = nullptr);

private:
    void follow(const models::FeatureFlagMap &flags);

    std::shared_ptr<models::FeatureFlagsHolder> m_flags;
    Actions m_actions;
    NewVideoMeetingCard *m_quick;
    MeetingTypeCard *m_withSettings;
};

} // namespace kelvara::meetings
