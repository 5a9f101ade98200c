#include "composition/meeting/join_by_link_entry.h"

#include "composition/loaded_web_base.h"
#include "core/holders/pending_navigation_holder.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"
#include "features/meeting_session/ui/prejoin/join_link_field.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_popup.h"
#include "models/room/room_route_args.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/pages/placeholder_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

void openJoinByLink(QWidget *context, core::ServiceLocator &locator, core::Router &router)
{
    auto *popup = new room::RoomLinkEntryPopup(locator.locate<room::RoomLinkEntryBloc>(),
                                               loadedWebBase(locator));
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

QWidget *makeMeetingsJoinEntry(core::ServiceLocator &locator, core::Router &router,
                               QWidget *createActions)
{
    auto *page = new QWidget;
    page->setObjectName(u"placeholder:meeting"_s);
    // A short or narrow window scrolls the branch rather than squeezing the cards into each
    // other: three cards of at least 280 px are wider than an 800 px window leaves them.
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    auto *content = new QWidget;
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto *frame = new QVBoxLayout(page);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    auto *column = new QVBoxLayout(content);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    createActions->setMaximumWidth(960);
    centred->addWidget(createActions, 100);
    centred->addStretch(1);
    column->addLayout(centred);
    core::Router *r = &router;
    // A pasted link opens its pre-join screen at once; that screen asks the backend.
    auto *paste = new room::JoinLinkField(loadedWebBase(locator), content);
    paste->setFixedWidth(428);
    QObject::connect(paste, &room::JoinLinkField::openPrepareRoom, content,
                     [r](const models::PrepareRoomArgs &args) {
                         r->goNamed(u"prepareRoomRouteName"_s, {}, {}, args);
                     });
    column->addWidget(paste, 0, Qt::AlignHCenter);
    column->addWidget(new ui::PlaceholderPage({}, content), 1);
    return page;
}

} // namespace kelvara::composition
