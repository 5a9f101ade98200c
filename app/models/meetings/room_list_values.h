#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/history/history_entities.h"
#include "models/meetings/create_room_params_text.h"
#include "models/meetings/meeting_details_values.h"
#include "models/records/day_of_week.h"
#include "models/records/room_records.h"
#include "models/room/room_prepare_values.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>
#include <variant>

// Values of meeting creation, the meeting lists, single-use invitation links and link entry.
namespace kelvara::models {

namespace room_create_event {

struct CreateRoom {
    CreateRoomParamsHandle createRoomParams;
};
KELVARA_CASE(CreateRoom, "RoomCreateEvent", "createRoom", createRoomParams);

struct ResetMeetingNameError {};
KELVARA_CASE(ResetMeetingNameError, "RoomCreateEvent", "resetMeetingNameError");
struct ToggleRoomPermanent {};
KELVARA_CASE(ToggleRoomPermanent, "RoomCreateEvent", "toggleRoomPermanent");
struct ToggleRoomPrivacy {};
KELVARA_CASE(ToggleRoomPrivacy, "RoomCreateEvent", "toggleRoomPrivacy");
struct ToggleWaitingRoom {};
KELVARA_CASE(ToggleWaitingRoom, "RoomCreateEvent", "toggleWaitingRoom");

struct ToggleRoomType {
    MeetingRoomType type = MeetingRoomType::allOnScreen;
};
KELVARA_CASE(ToggleRoomType, "RoomCreateEvent", "toggleRoomType", type);

struct ToggleRoomForZqUsers {};
KELVARA_CASE(ToggleRoomForZqUsers, "RoomCreateEvent", "toggleRoomForZqUsers");

} // namespace room_create_event

using RoomCreateEvent =
    std::variant<room_create_event::CreateRoom, room_create_event::ResetMeetingNameError,
                 room_create_event::ToggleRoomPermanent, room_create_event::ToggleRoomPrivacy,
                 room_create_event::ToggleWaitingRoom, room_create_event::ToggleRoomType,
                 room_create_event::ToggleRoomForZqUsers>;

struct RoomCreateState {
    RequestStatus roomCreateStatus = RequestInitial{};
    QString roomId;
    std::optional<Failure> meetingNameFailure;
    bool isMeetingNameValueEmpty = false;
    bool isRoomPermanent = false;
    bool isPrivateRoom = false;
    bool hasWaitingRoom = false;
    bool isRoomForZqUsers = false;
    MeetingRoomType roomType = MeetingRoomType::allOnScreen;
};
KELVARA_FIELDS(RoomCreateState, roomCreateStatus, roomId, meetingNameFailure,
               isMeetingNameValueEmpty, isRoomPermanent, isPrivateRoom, hasWaitingRoom,
               isRoomForZqUsers, roomType);

namespace room_create_effect {
struct GoToRoomPreparePage {
    QString roomId;
};
KELVARA_CASE(GoToRoomPreparePage, "RoomCreateEffect", "goToRoomPreparePage", roomId);
struct ShowRoomCreateErrorDialog {
    Failure failure;
};
KELVARA_CASE(ShowRoomCreateErrorDialog, "RoomCreateEffect", "showRoomCreateErrorDialog", failure);
} // namespace room_create_effect

using RoomCreateEffect = std::variant<room_create_effect::GoToRoomPreparePage,
                                      room_create_effect::ShowRoomCreateErrorDialog>;

namespace room_list_event {

struct Init {};
KELVARA_CASE(Init, "RoomListEvent", "init");
struct ToggleFavorite {
    RoomItemEntity room;
};
KELVARA_CASE(ToggleFavorite, "RoomListEvent", "toggleFavorite", room);
struct DeleteRoomItem {
    RoomItemEntity room;
};
KELVARA_CASE(DeleteRoomItem, "RoomListEvent", "deleteRoomItem", room);
struct DeleteRoomFavouriteItem {
    RoomItemEntity roomItem;
};
KELVARA_CASE(DeleteRoomFavouriteItem, "RoomListEvent", "deleteRoomFavouriteItem", roomItem);
struct DeleteRoomHistoryItem {
    RoomItemEntity roomItem;
};
KELVARA_CASE(DeleteRoomHistoryItem, "RoomListEvent", "deleteRoomHistoryItem", roomItem);
struct FetchRoomsHistory {};
KELVARA_CASE(FetchRoomsHistory, "RoomListEvent", "fetchRoomsHistory");
struct FetchRoomsFavorites {};
KELVARA_CASE(FetchRoomsFavorites, "RoomListEvent", "fetchRoomsFavorites");
struct FetchRoomsPlanned {};
KELVARA_CASE(FetchRoomsPlanned, "RoomListEvent", "fetchRoomsPlanned");
struct RefreshRoomsPlanned {};
KELVARA_CASE(RefreshRoomsPlanned, "RoomListEvent", "refreshRoomsPlanned");
struct RefreshRoomsFavorites {};
KELVARA_CASE(RefreshRoomsFavorites, "RoomListEvent", "refreshRoomsFavorites");
struct RefreshRoomsHistory {};
KELVARA_CASE(RefreshRoomsHistory, "RoomListEvent", "refreshRoomsHistory");
struct LoadMoreRoomsHistory {};
KELVARA_CASE(LoadMoreRoomsHistory, "RoomListEvent", "loadMoreRoomsHistory");
struct LoadMoreRoomsFavorites {};
KELVARA_CASE(LoadMoreRoomsFavorites, "RoomListEvent", "loadMoreRoomsFavorites");
struct LoadMoreRoomsPlanned {};
KELVARA_CASE(LoadMoreRoomsPlanned, "RoomListEvent", "loadMoreRoomsPlanned");

struct SelectRoomItem {
    std::optional<RoomItemEntity> roomItem;
};
KELVARA_CASE(SelectRoomItem, "RoomListEvent", "selectRoomItem", roomItem);

} // namespace room_list_event

using RoomListEvent =
    std::variant<room_list_event::Init, room_list_event::ToggleFavorite,
                 room_list_event::DeleteRoomItem, room_list_event::DeleteRoomFavouriteItem,
                 room_list_event::DeleteRoomHistoryItem, room_list_event::FetchRoomsHistory,
                 room_list_event::FetchRoomsFavorites, room_list_event::FetchRoomsPlanned,
                 room_list_event::RefreshRoomsPlanned, room_list_event::RefreshRoomsFavorites,
                 room_list_event::RefreshRoomsHistory, room_list_event::LoadMoreRoomsHistory,
                 room_list_event::LoadMoreRoomsFavorites, room_list_event::LoadMoreRoomsPlanned,
                 room_list_event::SelectRoomItem>;

// A page cursor of a meeting list; the first value and the page size never change.
struct Pagination {
    int first = 0;
    int pageSize = 20;
    int pageIndex = 0; // the next page to ask for
};
KELVARA_FIELDS(Pagination, first, pageSize, pageIndex);

[[nodiscard]] inline Pagination nextPage(const Pagination &page)
{
    return Pagination{page.first, page.pageSize, page.pageIndex + 1};
}

// The entries of the menu over the selected invitations, in their order.
enum class SelectedInvitesAction { copy, createTxt, delete_ };
KELVARA_ENUM_AS(SelectedInvitesAction, "_SelectedInvitesActions", copy, createTxt, delete_);

enum class RoomListStatus { initial };
KELVARA_ENUM(RoomListStatus, initial);

struct RoomListState {
    bool isUserZqAuthenticated = false;
    RequestStatus favouriteStatus = RequestInitial{};
    RequestStatus historyStatus = RequestInitial{};
    RequestStatus plannedStatus = RequestInitial{};
    QList<RoomItemEntity> favourite;
    QList<RoomItemEntity> history;
    QList<RoomPlannedItemEntity> planned;
    int totalHistoryRooms = 0;
    int totalFavouriteRooms = 0;
    int totalPlannedRooms = 0;
    std::optional<RoomItemEntity> selectedRoomItem;
    Pagination historyPagination;
    Pagination favouritePagination;
    Pagination plannedPagination;
    RequestStatus loadMoreFavouriteStatus = RequestInitial{};
    RequestStatus loadMoreHistoryStatus = RequestInitial{};
    RequestStatus loadMorePlannedStatus = RequestInitial{};
    RoomListStatus historyListStatus = RoomListStatus::initial;
    RoomListStatus roomListStatus = RoomListStatus::initial;
    std::optional<Failure> failure;
    QList<RoomItemEntity> rooms; // always empty
};
KELVARA_FIELDS(RoomListState, isUserZqAuthenticated, favouriteStatus, historyStatus, plannedStatus,
               favourite, history, planned, totalHistoryRooms, totalFavouriteRooms,
               totalPlannedRooms, selectedRoomItem, historyPagination, favouritePagination,
               plannedPagination, loadMoreFavouriteStatus, loadMoreHistoryStatus,
               loadMorePlannedStatus, historyListStatus, roomListStatus, failure, rooms);

struct UniqueLinkEntity {
    QString link;
    QDateTime linkExpiredAt;
};
KELVARA_FIELDS(UniqueLinkEntity, link, linkExpiredAt);

namespace unique_links_event {

struct CreateInvites {
    QString roomId;
    int invitesCount = 0;
};
KELVARA_CASE(CreateInvites, "UniqueLinksBlocEvent", "createInvites", roomId, invitesCount);

struct DeleteInvites {
    QString roomId;
    bool deleteAll = false; // false deletes the selected links
};
KELVARA_CASE(DeleteInvites, "UniqueLinksBlocEvent", "deleteInvites", roomId, deleteAll);

struct CreateFile {
    QString roomId;
};
KELVARA_CASE(CreateFile, "UniqueLinksBlocEvent", "createFile", roomId);

struct SetLinkExpiredDate {
    QDateTime date;
};
KELVARA_CASE(SetLinkExpiredDate, "UniqueLinksBlocEvent", "setLinkExpiredDate", date);

struct SetLinkExpiredTime {
    QTime time; // hour and minute
};
KELVARA_CASE(SetLinkExpiredTime, "UniqueLinksBlocEvent", "setLinkExpiredTime", time);

struct CopyInvite {
    UniqueLinkEntity invite;
};
KELVARA_CASE(CopyInvite, "UniqueLinksBlocEvent", "copyInvite", invite);

struct SelectInvite {
    std::optional<UniqueLinkEntity> invite;
    std::optional<bool> selectAll;
};
KELVARA_CASE(SelectInvite, "UniqueLinksBlocEvent", "selectInvite", invite, selectAll);

struct ToggleGenerateLinksForm {
    std::optional<bool> value; // none: the other one
};
KELVARA_CASE(ToggleGenerateLinksForm, "UniqueLinksBlocEvent", "toggleGenerateLinksForm", value);

} // namespace unique_links_event

using UniqueLinksBlocEvent =
    std::variant<unique_links_event::CreateInvites, unique_links_event::DeleteInvites,
                 unique_links_event::CreateFile, unique_links_event::SetLinkExpiredDate,
                 unique_links_event::SetLinkExpiredTime, unique_links_event::CopyInvite,
                 unique_links_event::SelectInvite, unique_links_event::ToggleGenerateLinksForm>;

struct UniqueLinksBlocState {
    RequestStatus createInvitesStatus = RequestInitial{};
    RequestStatus deleteInvitesStatus = RequestInitial{};
    QList<UniqueLinkEntity> invites;
    QList<UniqueLinkEntity> selectedInvites;
    QList<UniqueLinkEntity> copiedInvites;
    bool isGenerateLinksForm = true;
    std::optional<QDateTime> linkExpiredDate;
    std::optional<QTime> linkExpiredTime;
};
KELVARA_FIELDS(UniqueLinksBlocState, createInvitesStatus, deleteInvitesStatus, invites,
               selectedInvites, copiedInvites, isGenerateLinksForm, linkExpiredDate,
               linkExpiredTime);

namespace unique_links_effect {
struct ShowErrorDialog {
    Failure failure;
};
KELVARA_CASE(ShowErrorDialog, "UniqueLinksBlocEffect", "showErrorDialog", failure);
} // namespace unique_links_effect

using UniqueLinksBlocEffect = std::variant<unique_links_effect::ShowErrorDialog>;

namespace room_link_entry_event {
struct CheckRoomExisting {
    QString mainUrl; // the web base address a link is read against
    QString link;    // the entered meeting number or link
};
KELVARA_CASE(CheckRoomExisting, "RoomLinkEntryEvent", "checkRoomExisting", mainUrl, link);
} // namespace room_link_entry_event

using RoomLinkEntryEvent = std::variant<room_link_entry_event::CheckRoomExisting>;

struct RoomLinkEntryState {
    RequestStatus joinRoomStatus = RequestInitial{};
};
KELVARA_FIELDS(RoomLinkEntryState, joinRoomStatus);

namespace room_link_entry_effect {

struct RoomExist {
    std::shared_ptr<RoomConnectInfoPayload> roomConnectInfoPayload;
    QList<models::ParticipantPermissions> roomPermissions;
    models::RoomType roomType = models::RoomType::unspecified;
    std::shared_ptr<models::RoomInfoEntity> roomEntity;
};
KELVARA_CASE(RoomExist, "RoomLinkEntryEffect", "roomExist", roomConnectInfoPayload, roomPermissions,
             roomType, roomEntity);

struct NeedAuthorize {
    std::shared_ptr<RoomConnectInfoPayload> roomConnectInfoPayload;
};
KELVARA_CASE(NeedAuthorize, "RoomLinkEntryEffect", "needAuthorize", roomConnectInfoPayload);

} // namespace room_link_entry_effect

using RoomLinkEntryEffect =
    std::variant<room_link_entry_effect::RoomExist, room_link_entry_effect::NeedAuthorize>;

} // namespace kelvara::models
