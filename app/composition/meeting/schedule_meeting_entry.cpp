#include "composition/meeting/schedule_meeting_entry.h"

#include "composition/feature_flags_of.h"
#include "composition/meeting/home_create_actions.h"
#include "features/meetings/domain/feature_switches.h"
#include "features/meetings/domain/schedule_texts.h"
#include "features/meetings/state/schedule_meeting_bloc.h"
#include "features/meetings/ui/schedule_meeting_dialog.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

void openScheduleDialog(QWidget *context, AppSession &session, core::Router &router,
                        models::MeetingRoomType kind, const QString &name)
{
    AppSession *s = &session;
    core::Router *r = &router;
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    QPointer<QWidget> window = context->window();
    meetings::ScheduleSetup setup;
    setup.kind = kind;
    setup.initialName = name;
    setup.isSignedInWithZq = models::isSignedInWithZq(s->cubit->state());
    setup.isFeatureEnabled = [flags = featureFlagsOf(s->locator)](const QString &key) {
        return meetings::isFeatureEnabled(flags.get(), key);
    };
    setup.owner = [s] {
        const auto &user = s->users->state().user;
        if (!user)
            return meetings::ScheduleOwner{};
        return meetings::ScheduleOwner{
            user->userId, user->email.isEmpty() ? std::nullopt : std::optional(user->email)};
    };
    setup.onScheduled = [shown, window, s, r, kind](const models::ScheduledMeetingResult &planned) {
        if (*shown)
            (*shown)->dismiss();
        if (window)
            showScheduledMeetingFollowUp(window, *s, *r, planned,
                                         kind == models::MeetingRoomType::broadcast);
    };
    auto *dialog = new meetings::ScheduleMeetingDialog(
        s->locator.locate<meetings::ScheduleMeetingBloc>(), std::move(setup));
    ui::AppModal::Options options;
    options.size = ui::ModalSize::medium;
    options.contentMax = QSize(770, QWIDGETSIZE_MAX);
    auto *modal = new ui::AppModal(options, dialog, [shown] {
        if (*shown)
            (*shown)->dismiss();
    });
    *shown = modal->showOver(context->window());
    (*shown)->setObjectName(u"scheduleMeetingModal"_s);
}

} // namespace kelvara::composition
