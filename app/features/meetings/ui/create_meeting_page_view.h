#pragma once

#include "features/meetings/ui/create_meeting_form_view.h"

#include <QWidget>

namespace kelvara::ui {
class LoadingOverlayStack;
}

namespace kelvara::meetings {

// The create form as the compact layout's page: a header naming the kind, the name field
// (starred while the meeting is standing, with a clear button and a hint below), the
// standing, private, waiting-room and, for an employee, authorised-users switches, and one
// create button under a busy overlay. The private switch is shown to everyone but works only
// for a marketplace sign-in.
class CreateMeetingPageView final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        models::MeetingRoomType kind = models::MeetingRoomType::allOnScreen;
        bool isSignedInWithZq = false;
        bool isEmployee = false;
    };
    CreateMeetingPageView(ui::AppTextField *nameField, CreateMeetingFormView::Callbacks callbacks,
                          Options options, QWidget *parent = nullptr);

    void render(const models::RoomCreateState &state, std::optional<QString> nameFailure);
    // The name field's label as shown now.
    [[nodiscard]] QString nameLabel() const;

private:
    ui::AppTextField *m_name;
    CreateMeetingFormView::Callbacks m_callbacks;
    ui::AppSwitch *m_permanent;
    ui::AppSwitch *m_private;
    ui::AppSwitch *m_waitingRoom;
    ui::AppSwitch *m_zqUsers = nullptr;
    ui::LoadingOverlayStack *m_busy;
    ui::PriorityButton *m_create;
    bool m_standing = false;
};

} // namespace kelvara::meetings
