#include "composition/meeting/join_by_link_entry.h"

#include "composition/loaded_web_base.h"
#include "core/holders/pending_navigation_holder.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"
#include "features/meeting_session/ui/prejoin/join_link_field.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_dialog.h"
#include "models/room/room_route_args.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/pages/placeholder_page.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

void openJoinByLink(QWidget *context, core::ServiceLocator &locator, core::Router &router)
{
    const QString mainUrl = loadedWebBase(locator);
    auto *dialog =
        new room::RoomLinkEntryDialog(locator.locate<room::RoomLinkEntryBloc>(), mainUrl);
    // The dialog's own title heads the page.
    auto *modal = ui::showSmallModal(context->window(), dialog, {});
    modal->setObjectName(u"joinByLinkModal"_s);
    const QPointer<ui::DialogVeil> shown(modal);
    core::Router *r = &router;
    QObject::connect(dialog, &room::RoomLinkEntryDialog::roomFound, modal,
                     [shown, r](const models::room_link_entry_effect::RoomExist &room) {
                         shown->dismiss();
                         r->goNamed(u"prepareRoomRouteName"_s, {}, {},
                                    models::PrepareRoomArgs{room.roomConnectInfoPayload,
                                                            room.roomPermissions, room.roomType,
                                                            room.roomEntity});
                     });
    QObject::connect(
        dialog, &room::RoomLinkEntryDialog::signInNeeded, modal,
        [shown, r, pending = locator.locate<core::PendingNavigationHolder>()](
            const models::room_link_entry_effect::NeedAuthorize &room) {
            shown->dismiss();
            const auto &link = *room.roomConnectInfoPayload;
            pending->add(core::SetPendingRoomLink{core::MeetingLink{link.roomId, link.inviteId}});
            r->goNamed(u"zqAuth"_s, {}, {}, auth::SignInModeArgs{auth::ZqAuthType::enterToAccount});
        });
}

QWidget *makeMeetingsJoinEntry(core::ServiceLocator &locator, core::Router &router,
                               QWidget *createActions)
{
    auto *page = new QWidget;
    page->setObjectName(u"placeholder:meeting"_s);
    auto *column = new QVBoxLayout(page);
    createActions->setMaximumWidth(960);
    column->addWidget(createActions, 0, Qt::AlignHCenter);
    core::Router *r = &router;
    // A pasted link opens its pre-join screen at once; that screen asks the backend.
    auto *paste = new room::JoinLinkField(loadedWebBase(locator), page);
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
