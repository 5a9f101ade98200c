#include "composition/meeting/schedule_meeting_entry.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/schedule_texts.h"
#include "features/meetings/state/schedule_meeting_bloc.h"
#include "features/meetings/ui/schedule_meeting_dialog.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

void openScheduleDialog(QWidget *context, AppSession &session)
{
    AppSession *s = &session;
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    QPointer<QWidget> window = context->window();
    meetings::ScheduleSetup setup;
    setup.isSignedInWithZq = models::isSignedInWithZq(s->cubit->state());
    setup.owner = [s] {
        const auto &user = s->users->state().user;
        if (!user)
            return meetings::ScheduleOwner{};
        return meetings::ScheduleOwner{
            user->userId, user->email.isEmpty() ? std::nullopt : std::optional(user->email)};
    };
    setup.onScheduled = [shown, window](const models::ScheduledMeetingResult &) {
        if (*shown)
            (*shown)->dismiss();
        if (window)
            ui::showInAppNotification(window, textsOf<meetings::ScheduleTexts>(window).scheduled,
                                      core::NotificationKind::success);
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

QWidget *makeScheduleMeetingEntry(AppSession &session)
{
    auto *entry = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                      ui::PriorityButtonStyle::secondary),
                               &ui::PriorityButton::setLabel, &meetings::ScheduleTexts::title);
    entry->setObjectName(u"scheduleMeetingEntry"_s);
    AppSession *s = &session;
    entry->setOnTap([entry, s] { openScheduleDialog(entry, *s); });
    return entry;
}

} // namespace kelvara::composition
