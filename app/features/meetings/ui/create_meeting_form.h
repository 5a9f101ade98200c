#pragma once

#include "features/meetings/domain/create_meeting_request.h"
#include "features/meetings/ui/create_meeting_page_view.h"
#include "models/room/room_route_args.h"
#include "models/support/feature_flags.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::ui {
class AppTextField;
}

namespace kelvara::meetings {

class RoomCreateBloc;

// The create-meeting form over its holder: hands every choice to the holder, asks it to
// create the meeting from the form, closes once it is created and opens the new room's
// pre-join screen; a failed creation shows the error dialog (with "Retry" unless the
// privacy settings refused it).
class CreateMeetingForm final : public QWidget {
    Q_OBJECT
public:
    struct Navigation {
        std::function<void()> close;
        std::function<void(const models::PrepareRoomArgs &)> openPrepareRoom;
        // The scheduling page of a broadcast, with the typed name trimmed; without it the
        // form offers only "Create now" for a broadcast.
        std::function<void(models::MeetingRoomType kind, const QString &name)> openScheduleDialog;
    };

    // owner is read at each creation: the user may be loaded after the form opened. flags:
    // the features the support server switched off when the form opened. page: the compact
    // layout's create page for that kind, in place of the popup's form.
    CreateMeetingForm(std::shared_ptr<RoomCreateBloc> holder, bool isSignedInWithZq,
                      std::function<MeetingOwner()> owner, Navigation navigation,
                      const models::FeatureFlagMap &flags = {}, QWidget *parent = nullptr,
                      std::optional<CreateMeetingPageView::Options> page = std::nullopt);
    ~CreateMeetingForm() override;

private:
    void createMeetingFromForm();

    std::shared_ptr<RoomCreateBloc> m_holder;
    std::function<MeetingOwner()> m_owner;
    Navigation m_navigation;
    ui::AppTextField *m_name;
    std::function<void(const models::RoomCreateState &, std::optional<QString>)> m_render;
    bool m_created = false;
};

} // namespace kelvara::meetings
