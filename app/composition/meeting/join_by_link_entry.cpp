#include "composition/meeting/join_by_link_entry.h"

#include "composition/composition_texts.h"
#include "composition/configuration_gate.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/texts/texts_table.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"
#include "features/meeting_session/ui/prejoin/join_link_field.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_popup.h"
#include "models/room/room_route_args.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/pages/placeholder_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

QString webBaseOf(core::ServiceLocator &locator)
{
    return locator.isRegistered<LoadedAddresses>()
               ? locator.locate<LoadedAddresses>()->webBase.toString()
               : QString();
}

void openJoinByLink(QWidget *context, core::ServiceLocator &locator, core::Router &router)
{
    auto *popup =
        new room::RoomLinkEntryPopup(locator.locate<room::RoomLinkEntryBloc>(), webBaseOf(locator));
    // The popup's own pages carry their titles.
    auto *modal = ui::showSmallModal(context->window(), popup, {});
    modal->setObjectName(u"joinByLinkModal"_s);
    const QPointer<ui::DialogVeil> shown(modal);
    core::Router *r = &router;
    QObject::connect(popup, &room::RoomLinkEntryPopup::roomFound, modal,
                     [shown, r](const models::room_link_entry_effect::RoomExist &room) {
                         shown->dismiss();
                         r->goNamed(u"prepareRoomRouteName"_s, {}, {},
                                    models::PrepareRoomArgs{room.roomConnectInfoPayload,
                                                            room.roomPermissions, room.roomType,
                                                            room.roomEntity});
                     });
    // After the sign-in the stored meeting opens.
    QObject::connect(
        popup, &room::RoomLinkEntryPopup::signInChosen, modal,
        [shown, r, pending = locator.locate<core::PendingNavigationHolder>()](
            const models::RoomConnectInfoPayload &link) {
            pending->add(core::SetPendingRoomLink{core::MeetingLink{link.roomId, link.inviteId}});
            shown->dismiss();
            r->goNamed(u"authEnterName"_s, {}, {}, auth::AuthEnterNameArgs{false});
        });
}

} // namespace

QWidget *makeMeetingsJoinEntry(core::ServiceLocator &locator, core::Router &router,
                               const std::vector<QWidget *> &entries)
{
    auto *page = new QWidget;
    page->setObjectName(u"placeholder:meeting"_s);
    auto *column = new QVBoxLayout(page);
    auto *join = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                     ui::PriorityButtonStyle::primary, page),
                              &ui::PriorityButton::setLabel, &CompositionTexts::joinMeeting);
    join->setObjectName(u"joinByLink"_s);
    core::ServiceLocator *l = &locator;
    core::Router *r = &router;
    join->setOnTap([join, l, r] { openJoinByLink(join, *l, *r); });
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch();
    for (QWidget *entry : entries)
        actions->addWidget(entry);
    actions->addWidget(join);
    actions->addStretch();
    column->addLayout(actions);
    // A pasted link opens its pre-join screen at once; that screen asks the backend.
    auto *paste = new room::JoinLinkField(webBaseOf(locator), page);
    paste->setFixedWidth(428);
    QObject::connect(paste, &room::JoinLinkField::openPrepareRoom, page,
                     [r](const models::PrepareRoomArgs &args) {
                         r->goNamed(u"prepareRoomRouteName"_s, {}, {}, args);
                     });
    column->addWidget(paste, 0, Qt::AlignHCenter);
    column->addWidget(new ui::PlaceholderPage({}, page), 1);
    return page;
}

} // namespace kelvara::composition
