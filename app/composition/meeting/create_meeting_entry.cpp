#include "composition/meeting/create_meeting_entry.h"

#include "composition/composition_texts.h"
#include "core/texts/texts_table.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/create_meeting_form.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

void openCreateMeeting(QWidget *context, AppSession &session, core::Router &router)
{
    AppSession *s = &session;
    core::Router *r = &router;
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    meetings::CreateMeetingForm::Navigation navigation;
    navigation.close = [shown] {
        if (*shown)
            (*shown)->dismiss();
    };
    navigation.openPrepareRoom = [r](const models::PrepareRoomArgs &args) {
        r->goNamed(u"prepareRoomRouteName"_s, {}, {}, args);
    };
    auto *form = new meetings::CreateMeetingForm(
        s->locator.locate<meetings::RoomCreateBloc>(), models::isSignedInWithZq(s->cubit->state()),
        [s] {
            const auto &user = s->users->state().user;
            return user ? meetings::MeetingOwner{user->displayedName, user->userId}
                        : meetings::MeetingOwner{};
        },
        std::move(navigation));
    *shown = ui::showSmallModal(context->window(), form,
                                textsOf<CompositionTexts>(context).createMeetingTitle);
    (*shown)->setObjectName(u"createMeetingModal"_s);
}

} // namespace

QWidget *makeCreateMeetingEntry(AppSession &session, core::Router &router)
{
    auto *entry = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                      ui::PriorityButtonStyle::secondary),
                               &ui::PriorityButton::setLabel, &CompositionTexts::createMeeting);
    entry->setObjectName(u"createMeetingEntry"_s);
    AppSession *s = &session;
    core::Router *r = &router;
    entry->setOnTap([entry, s, r] { openCreateMeeting(entry, *s, *r); });
    return entry;
}

} // namespace kelvara::composition
