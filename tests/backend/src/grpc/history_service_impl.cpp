#include "history_service_impl.h"

#include "room_rules.h"

namespace kelvara::backend {
namespace {

using grpc::Status;

// Same UTC day as the asked date.
bool sameDay(const google::protobuf::Timestamp &a, const google::protobuf::Timestamp &b)
{
    constexpr int64_t day = int64_t{24} * 3600;
    return a.seconds() / day == b.seconds() / day;
}

} // namespace

Status HistoryServiceImpl::onGetRoomSessionParticipants(
    Caller &, const v1::GetRoomSessionParticipantsRequest &request,
    v1::GetRoomSessionParticipantsResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.roomid(), room); !status.ok())
        return status;
    bool known = false;
    for (const auto &session : room->sessions)
        known = known || session.roomsid() == request.roomsid();
    if (!known)
        return notFound("session");
    std::vector<v1::GetRoomSessionParticipantsResponse::Participant> found;
    for (const auto &participant : room->sessionParticipants)
        if (participant.displayname().find(request.search()) != std::string::npos)
            found.push_back(participant);
    response.set_total(int32_t(found.size()));
    for (const auto &participant : page(found, request.skip(), request.limit()))
        *response.add_users() = participant;
    return Status::OK;
}

Status HistoryServiceImpl::onGetRoomSessions(Caller &caller,
                                             const v1::GetRoomSessionsRequest &request,
                                             v1::GetRoomSessionsResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.roomid(), room); !status.ok())
        return status;
    const auto &s = room->settings;
    auto *info = response.mutable_room();
    info->set_roomid(s.roomid());
    info->set_ownerid(s.ownerid());
    info->set_title(s.title());
    info->set_permanent(s.permanent());
    info->set_roomtype(s.roomtype());
    info->set_roomprivacy(s.roomprivacy());
    for (const auto &item : m_gate.state().history[caller.user->id])
        if (item.roomid() == s.roomid())
            info->set_favorite(item.favorite());
    std::vector<v1::GetRoomSessionsResponse::RoomSession> sessions;
    for (const auto &session : room->sessions)
        if (!request.has_date() || sameDay(session.startts(), request.date()))
            sessions.push_back(session);
    response.set_totalsessions(int32_t(sessions.size()));
    for (const auto &session : page(sessions, request.skip(), request.limit()))
        *response.add_sessions() = session;
    return Status::OK;
}

Status HistoryServiceImpl::onGetUserRoomFavorite(Caller &caller,
                                                 const v1::GetUserRoomFavoriteRequest &request,
                                                 v1::GetUserRoomFavoriteResponse &response)
{
    std::vector<v1::UserRoomItem> favorites;
    for (const auto &item : m_gate.state().history[caller.user->id])
        if (item.favorite())
            favorites.push_back(item);
    response.set_total(int32_t(favorites.size()));
    const int64_t limit = request.limit() + m_gate.state().listPageOverrun;
    for (const auto &item : page(favorites, request.skip(), limit))
        *response.add_favorite() = item;
    return Status::OK;
}

Status HistoryServiceImpl::onGetUserRoomHistory(Caller &caller,
                                                const v1::GetUserRoomHistoryRequest &request,
                                                v1::GetUserRoomHistoryResponse &response)
{
    std::vector<v1::UserRoomItem> items;
    for (const auto &item : m_gate.state().history[caller.user->id])
        if (!request.onlyfavorites() || item.favorite())
            items.push_back(item);
    response.set_total(int32_t(items.size()));
    const int64_t limit = request.limit() + m_gate.state().listPageOverrun;
    for (const auto &item : page(items, request.skip(), limit))
        *response.add_history() = item;
    return Status::OK;
}

Status HistoryServiceImpl::onDeleteUserRoomHistory(Caller &caller,
                                                   const v1::DeleteUserRoomHistoryRequest &request,
                                                   Empty &)
{
    auto &items = m_gate.state().history[caller.user->id];
    if (request.deleteall()) {
        items.clear();
        return Status::OK;
    }
    for (const auto &id : request.roomids())
        std::erase_if(items, [&](const v1::UserRoomItem &item) { return item.roomid() == id; });
    return Status::OK;
}

Status HistoryServiceImpl::onSetUserRoomFavorite(Caller &caller,
                                                 const v1::SetUserRoomFavoriteRequest &request,
                                                 Empty &)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.roomid(), room); !status.ok())
        return status;
    if (!room->settings.permanent())
        return {grpc::StatusCode::UNKNOWN, "room is temporary"};
    for (auto &item : m_gate.state().history[caller.user->id])
        if (item.roomid() == request.roomid()) {
            item.set_favorite(request.favorite());
            return Status::OK;
        }
    return notFound("history entry");
}

} // namespace kelvara::backend
