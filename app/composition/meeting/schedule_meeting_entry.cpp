/*
 * Builds the scheduling form and, for callers without a popup, wraps it in a modal. The form gets
 * its data and reactions as callbacks in one setup value, so it asks for the owner and flags
 * through them. A planned meeting first runs the caller's done, then brings up the follow-up card
 * over the window. The session and router are captured by pointer and must outlive the form.
 */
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

QWidget *makeScheduleForm(QWidget *window, AppSession &session, core::Router &router,
                          models::MeetingRoomType kind, const QString &name,
                          std::function<void()> done, std::function<void()> back)
{
    AppSession *s = &session;
    core::Router *r = &router;
    meetings::ScheduleSetup setup;
    setup.kind = kind;
    setup.initialName = name;
    // Read once, while the form is built; the owner below is read from the session again at each
    // call.
    setup.isSignedInWithZq = models::isSignedInWithZq(s->cubit->state());
    setup.isFeatureEnabled = [flags = featureFlagsOf(s->locator)](const QString &key) {
        return meetings::isFeatureEnabled(flags.get(), key);
    };
    // With no user loaded the form gets a default owner, and an empty email becomes nullopt, so
    // the form never receives an empty string as an address.
    setup.owner = [s] {
        const auto &user = s->users->state().user;
        if (!user)
            return meetings::ScheduleOwner{};
        return meetings::ScheduleOwner{
            user->userId, user->email.isEmpty() ? std::nullopt : std::optional(user->email)};
    };
    // The window is held weakly because planning can finish after it is gone; done still runs
    // then, and only the card is skipped.
    setup.onScheduled = [done = std::move(done), window = QPointer(window), s, r,
                         kind](const models::ScheduledMeetingResult &planned) {
        done();
        if (window)
            showScheduledMeetingFollowUp(window, *s, *r, planned,
                                         kind == models::MeetingRoomType::broadcast);
    };
    setup.onBack = std::move(back);
    return new meetings::ScheduleMeetingDialog(s->locator.locate<meetings::ScheduleMeetingBloc>(),
                                               std::move(setup));
}

void openScheduleDialog(QWidget *context, AppSession &session, core::Router &router,
                        models::MeetingRoomType kind, const QString &name)
{
    // The form needs close before the veil exists, so both share this slot, filled after showOver.
    // Until then, and once the veil is destroyed, close does nothing.
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    const auto close = [shown] {
        if (*shown)
            (*shown)->dismiss();
    };
    QWidget *form = makeScheduleForm(context->window(), session, router, kind, name, close);
    ui::AppModal::Options options;
    options.size = ui::ModalSize::medium;
    options.contentMax = QSize(770, QWIDGETSIZE_MAX);
    auto *modal = new ui::AppModal(options, form, close);
    *shown = modal->showOver(context->window());
    (*shown)->setObjectName(u"scheduleMeetingModal"_s);
}

} // namespace kelvara::composition
