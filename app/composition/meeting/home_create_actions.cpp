#include "composition/meeting/home_create_actions.h"

#include "composition/feature_flags_of.h"
#include "composition/loaded_web_base.h"
#include "composition/meeting/join_by_link_entry.h"
#include "composition/meeting/schedule_meeting_entry.h"
#include "composition/root_holders.h"
#include "core/config/platform_flags.h"
#include "core/holders/notification_bloc.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/create_meeting_form.h"
#include "features/meetings/ui/create_meeting_pages.h"
#include "features/meetings/ui/home_meeting_actions.h"
#include "features/meetings/ui/home_meeting_card_row.h"
#include "features/meetings/ui/home_quick_meeting.h"
#include "features/meetings/ui/meeting_created_popups.h"
#include "models/meetings/meetings_list_args.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/notices/snack_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

std::function<meetings::MeetingOwner()> ownerOf(AppSession &session)
{
    return [users = session.users] {
        const auto &user = users->state().user;
        return user ? meetings::MeetingOwner{user->displayedName, user->userId}
                    : meetings::MeetingOwner{};
    };
}

std::function<void(const models::PrepareRoomArgs &)> prepareRoomOpener(core::Router &router)
{
    return [r = &router](const models::PrepareRoomArgs &args) {
        r->goNamed(u"prepareRoomRouteName"_s, {}, {}, args);
    };
}

void openRoomCreate(QWidget *anchor, AppSession &session, core::Router &router)
{
    AppSession *s = &session;
    auto shown = std::make_shared<QPointer<ui::DialogVeil>>();
    const auto close = [shown] {
        if (*shown)
            (*shown)->dismiss();
    };
    meetings::CreateMeetingForm::Navigation navigation;
    navigation.close = close;
    navigation.openPrepareRoom = prepareRoomOpener(router);
    core::Router *r = &router;
    // The scheduling page opens inside this popup, over the form.
    auto *pages =
        new meetings::CreateMeetingPages([close, s, r, window = QPointer(anchor->window())](
                                             models::MeetingRoomType kind, const QString &name,
                                             std::function<void()> back) -> QWidget * {
            if (!window)
                return nullptr;
            return makeScheduleForm(window, *s, *r, kind, name, close, std::move(back));
        });
    navigation.openScheduleDialog = [pages = QPointer(pages)](models::MeetingRoomType kind,
                                                              const QString &name) {
        if (pages)
            pages->openSchedule(kind, name);
    };
    const auto flags = featureFlagsOf(s->locator);
    auto *form = new meetings::CreateMeetingForm(
        s->locator.locate<meetings::RoomCreateBloc>(), models::isSignedInWithZq(s->cubit->state()),
        ownerOf(*s), std::move(navigation), flags ? flags->state() : models::FeatureFlagMap{});
    const meetings::CreateMeetingTexts &texts = textsOf<meetings::CreateMeetingTexts>(anchor);
    ui::AppModal::Options options;
    options.size = ui::ModalSize::medium;
    options.contentMax = QSize(770, QWIDGETSIZE_MAX);
    options.title = texts.meetingWithSettings;
    options.subtitle = texts.createNewMeeting;
    pages->setForm(form);
    auto *modal = new ui::AppModal(options, pages, close);
    // The scheduling page heads itself.
    QObject::connect(pages, &meetings::CreateMeetingPages::pageChanged, modal,
                     [modal, pages, title = options.title, subtitle = options.subtitle] {
                         const bool scheduling = pages->scheduling();
                         modal->setSubtitle(scheduling ? std::nullopt : subtitle);
                         modal->setTitle(scheduling ? QString() : title);
                     });
    *shown = modal->showOver(anchor->window());
    (*shown)->setObjectName(u"createMeetingModal"_s);
}

// Copies put the link on the clipboard and say so: in the app-wide notices, or in a snack bar
// of the window on a compact layout.
meetings::MeetingLinks linksOf(AppSession &session, const QString &roomId, QWidget *window)
{
    const QString base = loadedWebBase(session.locator);
    meetings::MeetingLinks links;
    links.participant = room::participantLink(base, roomId);
    links.viewer = room::viewerLink(base, roomId);
    std::shared_ptr<core::NotificationBloc> notices;
    if (session.locator.isRegistered<RootHolders>())
        notices = session.locator.locate<RootHolders>()->notifications;
    links.copy = [notices, window = QPointer(window)](const QString &link, const QString &notice) {
        QGuiApplication::clipboard()->setText(link);
        if (core::platformFlags().isCompactPlatform) {
            if (window)
                ui::showSnackBar(window, notice, std::chrono::seconds(4));
        } else if (notices) {
            core::addAlertNotice(*notices, core::NotificationKind::success, notice);
        }
    };
    return links;
}

} // namespace

QWidget *makeHomeCreateActions(AppSession &session, core::Router &router)
{
    AppSession *s = &session;
    core::Router *r = &router;
    auto quick = std::make_shared<QPointer<meetings::HomeQuickMeeting>>();
    const auto startQuickMeeting = [quick] {
        if (*quick)
            (*quick)->start();
    };
    QWidget *row = nullptr;
    if (core::platformFlags().isCompactPlatform) {
        // The compact layout creates on a page of its own.
        const auto openCreatePage = [r](models::MeetingRoomType kind) {
            r->push(u"roomCreateName"_s, std::any(kind));
        };
        row = new meetings::HomeMeetingCardRow(
            {.startQuickMeeting = startQuickMeeting,
             .openRoomCreate =
                 [openCreatePage](QWidget *) {
                     openCreatePage(models::MeetingRoomType::allOnScreen);
                 },
             .openWebinarCreate =
                 [openCreatePage] { openCreatePage(models::MeetingRoomType::webinar); }});
    } else {
        meetings::HomeMeetingActions::Actions actions;
        actions.openRoomCreate = [s, r](QWidget *anchor) { openRoomCreate(anchor, *s, *r); };
        actions.openJoin = [s, r](QWidget *anchor) { openJoinByLink(anchor, s->locator, *r); };
        actions.openSchedule = [s, r](QWidget *anchor) {
            openScheduleDialog(anchor, *s, *r, models::MeetingRoomType::allOnScreen, {});
        };
        actions.startQuickMeeting = startQuickMeeting;
        row = new meetings::HomeMeetingActions(featureFlagsOf(s->locator), std::move(actions));
    }
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    *quick = new meetings::HomeQuickMeeting(row, s->locator.locate<meetings::RoomCreateBloc>(),
                                            ownerOf(*s), prepareRoomOpener(router));
    return row;
}

QWidget *makeRoomCreatePage(const std::any &arguments, AppSession &session, core::Router &router)
{
    const auto *kind = std::any_cast<models::MeetingRoomType>(&arguments);
    core::Router *r = &router;
    meetings::CreateMeetingForm::Navigation navigation;
    // Once created the router is already on the pre-join screen: nothing is left to close.
    navigation.close = [r] {
        if (r->current().match.route->name == u"roomCreateName"_s)
            r->pop();
    };
    navigation.openPrepareRoom = prepareRoomOpener(router);
    const auto &user = session.users->state().user;
    const bool zq = models::isSignedInWithZq(session.cubit->state());
    const auto flags = featureFlagsOf(session.locator);
    return new meetings::CreateMeetingForm(
        session.locator.locate<meetings::RoomCreateBloc>(), zq, ownerOf(session),
        std::move(navigation), flags ? flags->state() : models::FeatureFlagMap{}, nullptr,
        meetings::CreateMeetingPageView::Options{
            .kind = kind ? *kind : models::MeetingRoomType::allOnScreen,
            .isSignedInWithZq = zq,
            .isEmployee = user && user->employeeId.value_or(0) != 0});
}

void showScheduledMeetingFollowUp(QWidget *context, AppSession &session, core::Router &router,
                                  const models::ScheduledMeetingResult &meeting, bool broadcast)
{
    const meetings::MeetingLinks links = linksOf(session, meeting.roomId, context->window());
    if (!broadcast) {
        meetings::showMeetingScheduledPopup(context->window(), meeting, links);
        return;
    }
    meetings::showBroadcastCreatedPopup(context->window(), meeting, links, [r = &router] {
        r->goNamed(u"meetingsListName"_s, {}, {}, models::MeetingsListArgs{0});
    });
}

} // namespace kelvara::composition
