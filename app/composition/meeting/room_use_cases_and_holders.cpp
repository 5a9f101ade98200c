/*
 * Registers the room operations and the factories of the meeting features' holders with the
 * service locator. The operations come first; the holder factories then look them up, together
 * with repositories, the media engine and platform services. Those lookups run when a holder is
 * requested and not during registration, so a dependency has to be registered by the first request
 * for its holder. Addresses from the loaded configuration are handed over as functions and read
 * late, which lets a holder be made before they are needed.
 */
#include "composition/composition_areas.h"

#include "composition/configuration_gate.h"
#include "composition/meeting/process_media_engine.h"
#include "composition/process_backend_module.h"
#include "composition/row_makers.h"
#include "features/meeting_session/service/room_foreground_service.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "features/meetings/state/meeting_details_bloc.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/state/schedule_meeting_bloc.h"
#include "features/meetings/state/unique_links_bloc.h"
#include "platform/files/new_text_file.h"
#include "platform/files/share_sheet.h"
#include "platform/paths/known_folders.h"
#include "platform/permissions/permission_service.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/event_log/event_logger.h"
#include "protocol/grpc/server_error_mapper.h"
#include "protocol/http/authorized_http_client.h"
#include "protocol/meetings/meeting_repository.h"
#include "protocol/room/room_records_repository.h"
#include "protocol/room/room_repository.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::composition {
namespace {

// One room operation: a new use case over the room repository at every lookup. The use
// cases are instances of one template, so each is journalled under its row's name.
template <class UseCase> void addRoomOperation(Registrar &registrar, const char *name)
{
    // The repository type is fixed here, so a row names just its use case and the journal name.
    addUseCaseOver<UseCase, protocol::RoomRepository>(registrar, name);
}

// The media server of the loaded configuration; empty before it is loaded.
QString meetingServerUrl(core::ServiceLocator &locator)
{
    // The check comes before the lookup because the addresses are registered once the
    // configuration has been loaded. Until then callers get an empty string instead of a failed
    // lookup. Holders receive this as a function, so one made early sees the real address when it
    // asks later.
    return locator.isRegistered<LoadedAddresses>()
               ? locator.locate<LoadedAddresses>()->meetingServer
               : QString();
}

} // namespace

// Rows 151 to 198, in their order, as their classes land.
void registerRoomUseCasesAndHolders(Registrar &registrar, const platform::KnownFolders &folders)
{
    using namespace protocol;
    // In each row the template argument and the string have to agree. The compiler does not
    // compare them, so a copied row with an unchanged string would be journalled under another
    // operation's name.
    addRoomOperation<AcceptSubRoomInviteUseCase>(registrar, "AcceptSubRoomInviteUseCase");
    addRoomOperation<AddParticipantsToSubRoomUseCase>(registrar, "AddParticipantsToSubRoomUseCase");
    addRoomOperation<ApproveAllJoinRequestsUseCase>(registrar, "ApproveAllJoinRequestsUseCase");
    addRoomOperation<ApproveJoinRequestUseCase>(registrar, "ApproveJoinRequestUseCase");
    addRoomOperation<AutoDistributeToSubRoomsUseCase>(registrar, "AutoDistributeToSubRoomsUseCase");
    addRoomOperation<SetParticipantBanUseCase>(registrar, "SetParticipantBanUseCase");
    addRoomOperation<CallModeratorUseCase>(registrar, "CallModeratorUseCase");
    addRoomOperation<CancelSubRoomsDistributionUseCase>(registrar,
                                                        "CancelSubRoomsDistributionUseCase");
    addRoomOperation<CloseRoomUseCase>(registrar, "CloseRoomUseCase");
    addRoomOperation<CreateInvitesUseCase>(registrar, "CreateInvitesUseCase");
    // The factories below capture this locator by reference, and so do the functions some of them
    // pass on to their holders. It must therefore outlive both the registrations and those
    // holders.
    core::ServiceLocator &locator = registrar.locator();
    // The one operation in this list that works over the meeting repository, not the room
    // repository, so it cannot go through addRoomOperation and is given its factory and name
    // directly.
    registrar.addFactory<CreateRoomUseCase>(madeOf<CreateRoomUseCase, MeetingRepository>(locator),
                                            QStringLiteral("CreateRoomUseCase"));
    addRoomOperation<CreateSubRoomsUseCase>(registrar, "CreateSubRoomsUseCase");
    addRoomOperation<DeleteInvitesUseCase>(registrar, "DeleteInvitesUseCase");
    addRoomOperation<DeleteSubRoomUseCase>(registrar, "DeleteSubRoomUseCase");
    addRoomOperation<GetBanListUseCase>(registrar, "GetBanListUseCase");
    addRoomOperation<GetRoomTokenUseCase>(registrar, "GetRoomTokenUseCase");
    addRoomOperation<GetRoomUseCase>(registrar, "GetRoomUseCase");
    addRoomOperation<GivePermissionsUseCase>(registrar, "GivePermissionsUseCase");
    addRoomOperation<JoinRoomUseCase>(registrar, "JoinRoomUseCase");
    addRoomOperation<KickParticipantUseCase>(registrar, "KickParticipantUseCase");
    addRoomOperation<MoveToCommonRoomUseCase>(registrar, "MoveToCommonRoomUseCase");
    addRoomOperation<MoveToSubRoomUseCase>(registrar, "MoveToSubRoomUseCase");
    addRoomOperation<MuteAllMicrophonesUseCase>(registrar, "MuteAllMicrophonesUseCase");
    addRoomOperation<MuteParticipantTrackUseCase>(registrar, "MuteParticipantTrackUseCase");
    addRoomOperation<RaiseHandUseCase>(registrar, "RaiseHandUseCase");
    addRoomOperation<RejectJoinRequestUseCase>(registrar, "RejectJoinRequestUseCase");
    addRoomOperation<RejectSubRoomInviteUseCase>(registrar, "RejectSubRoomInviteUseCase");
    addRoomOperation<RemoveParticipantsFromSubRoomUseCase>(registrar,
                                                           "RemoveParticipantsFromSubRoomUseCase");
    addRoomOperation<RemovePermissionsUseCase>(registrar, "RemovePermissionsUseCase");
    addRoomOperation<StartBroadcastUseCase>(registrar, "StartBroadcastUseCase");
    addRoomOperation<StartRecordingUseCase>(registrar, "StartRecordingUseCase");
    addRoomOperation<StartSubRoomsUseCase>(registrar, "StartSubRoomsUseCase");
    addRoomOperation<StopBroadcastUseCase>(registrar, "StopBroadcastUseCase");
    addRoomOperation<StopRecordingUseCase>(registrar, "StopRecordingUseCase");
    addRoomOperation<UpdateActiveRoomUseCase>(registrar, "UpdateActiveRoomUseCase");
    addRoomOperation<UpdateSubRoomUseCase>(registrar, "UpdateSubRoomUseCase");
    addRoomOperation<CloseSubRoomsUseCase>(registrar, "CloseSubRoomsUseCase");
    // Row 190: a new holder for each meeting's details. The sessions and participants come
    // from the meetings' calls; the recordings over the shared web client, which does the
    // records use case's work.
    registrar.addFactory<meetings::MeetingDetailsBloc>([&locator] {
        // Held in a shared pointer because three things use it: the holder, the participants use
        // case and the deleter below.
        auto sessions = lookUp<protocol::MeetingRepository>(locator);
        // The web address is passed as a function, so it is looked up when the repository asks for
        // it and not when the holder is made.
        auto records = std::make_shared<protocol::RoomRecordsRepository>(
            lookUp<protocol::AuthorizedHttpClient>(locator),
            [&locator] { return locator.locate<LoadedAddresses>()->webBase; },
            *lookUp<protocol::EventLogger>(locator));
        // The holder keeps references: its repositories go with it.
        return std::shared_ptr<meetings::MeetingDetailsBloc>(
            new meetings::MeetingDetailsBloc(
                *sessions, protocol::GetRoomSessionParticipantsUseCase(*sessions), *records),
            [sessions, records](meetings::MeetingDetailsBloc *bloc) { delete bloc; });
    });
    // Row 191.
    registrar.addFactory<room::RoomSessionsBloc>([&locator] {
        // The use cases are matched by position with the members of RoomSessionsUseCases, so a new
        // one has to go in at the place where that type declares it. The same holds for the other
        // use case bundles below.
        return std::make_shared<room::RoomSessionsBloc>(room::RoomSessionsUseCases{
            *lookUp<StartSubRoomsUseCase>(locator), *lookUp<CreateSubRoomsUseCase>(locator),
            *lookUp<UpdateSubRoomUseCase>(locator), *lookUp<DeleteSubRoomUseCase>(locator),
            *lookUp<AddParticipantsToSubRoomUseCase>(locator),
            *lookUp<RemoveParticipantsFromSubRoomUseCase>(locator),
            *lookUp<AutoDistributeToSubRoomsUseCase>(locator),
            *lookUp<CloseSubRoomsUseCase>(locator), *lookUp<UpdateActiveRoomUseCase>(locator),
            *lookUp<CancelSubRoomsDistributionUseCase>(locator)});
    });
    // Row 192: a new holder for each invitation screen; its text files go to the documents
    // folder and are shown in the file manager (Linux has no share sheet).
    registrar.addFactory<meetings::UniqueLinksBloc>([&locator, documents = folders.documents()] {
        // These three functions are how the invitation holder reaches the address, the disk and
        // the file manager. The documents path was taken once, at registration, so every
        // invitation screen writes to the same folder.
        meetings::InviteFiles files{
            .mainUrl =
                [&locator] {
                    // Gives an empty string while no configuration is loaded; afterwards, the web
                    // base as text, read anew at each call.
                    return locator.isRegistered<LoadedAddresses>()
                               ? locator.locate<LoadedAddresses>()->webBase.toString()
                               : QString();
                },
            .write =
                [documents](QString name, QByteArray text) {
                    // Name and text arrive by value, so they can be moved on without another copy.
                    return platform::writeNewTextFile(documents, std::move(name), std::move(text));
                },
            .share =
                [&locator](const QString &path) {
                    // The share service is looked up when a file is shared, so making the holder
                    // does not need it.
                    locator.locate<platform::ShareSheet>()->shareFile(path);
                }};
        // The files bundle is moved in last, as nothing here uses it afterwards.
        return std::make_shared<meetings::UniqueLinksBloc>(*lookUp<CreateInvitesUseCase>(locator),
                                                           *lookUp<DeleteInvitesUseCase>(locator),
                                                           std::move(files));
    });
    // Row 193: sub-rooms are made by the engine the pre-join page loaded, at the media server of
    // the loaded configuration. The ongoing-meeting service is made here, not kept.
    registrar.addFactory<room::MeetingRoomBloc>([&locator] {
        // loaded() neither starts a load nor waits for one: it gives null until a load has
        // succeeded. The pointer is taken once, here, so this factory has to run after the engine
        // is there for sub-rooms to have one. The server address, by contrast, is a function and
        // stays current.
        room::MeetingRoomMedia media{locator.locate<ProcessMediaEngine>()->loaded(),
                                     [&locator] { return meetingServerUrl(locator); },
                                     lookUp<room::MicrophoneLevelMonitor>(locator)};
        // The cast marks the result as dropped on purpose: the lookup is done for its effect,
        // before the holder is built.
        static_cast<void>(lookUp<room::RoomForegroundService>(locator));
        // The use cases are positional here too, and several have similar names: approving all
        // join requests comes before approving one, and each start operation is followed by its
        // stop.
        return std::make_shared<room::MeetingRoomBloc>(
            room::MeetingRoomUseCases{
                *lookUp<UpdateActiveRoomUseCase>(locator),
                *lookUp<MuteAllMicrophonesUseCase>(locator), *lookUp<RaiseHandUseCase>(locator),
                *lookUp<ApproveAllJoinRequestsUseCase>(locator),
                *lookUp<ApproveJoinRequestUseCase>(locator),
                *lookUp<RejectJoinRequestUseCase>(locator), *lookUp<MoveToSubRoomUseCase>(locator),
                *lookUp<AcceptSubRoomInviteUseCase>(locator),
                *lookUp<RejectSubRoomInviteUseCase>(locator),
                *lookUp<MoveToCommonRoomUseCase>(locator), *lookUp<CallModeratorUseCase>(locator),
                *lookUp<StartRecordingUseCase>(locator), *lookUp<StopRecordingUseCase>(locator),
                *lookUp<StartBroadcastUseCase>(locator), *lookUp<StopBroadcastUseCase>(locator)},
            std::move(media));
    });
    // Row 194.
    registrar.addFactory<meetings::ScheduleMeetingBloc>([&locator] {
        // Scheduling and immediate creation share the use case type, but each holder makes its own
        // lookup, so this one depends on the CreateRoomUseCase row and not on the holder below.
        return std::make_shared<meetings::ScheduleMeetingBloc>(*lookUp<CreateRoomUseCase>(locator));
    });
    // Row 195.
    registrar.addFactory<meetings::RoomCreateBloc>([&locator] {
        // Holds the creation step alone; joining the created room is the work of the prepare
        // holder in the next row.
        return std::make_shared<meetings::RoomCreateBloc>(*lookUp<CreateRoomUseCase>(locator));
    });
    // Row 196: looked up once the media engine is loaded (the pre-join page waits for it). The
    // media server's address is read at each connect, from the loaded configuration. The
    // ongoing-meeting service is made here, not kept.
    registrar.addFactory<room::RoomPrepareBloc>([&locator] {
        static_cast<void>(lookUp<room::RoomForegroundService>(locator));
        // The use cases go in as shared pointers here, not dereferenced as in the neighbouring
        // factories. The engine is again whatever loaded() gives at this moment: a holder
        // requested before the load has succeeded gets null, and a later load does not replace the
        // pointer passed here.
        return std::make_shared<room::RoomPrepareBloc>(
            lookUp<JoinRoomUseCase>(locator), lookUp<GetRoomTokenUseCase>(locator),
            lookUp<GetRoomUseCase>(locator), locator.locate<ProcessMediaEngine>()->loaded(),
            locator.locate<platform::PermissionService>(),
            [&locator] { return meetingServerUrl(locator); });
    });
    // Row 197: whoever shows it beside the meeting holder hands it the rooms to follow.
    registrar.addFactory<room::ModeratorBloc>([&locator] {
        // Bundles the moderator's actions on participants, the ban list and closing the room. The
        // rooms themselves are not passed, so a new holder has none to act on until it is handed
        // them.
        return std::make_shared<room::ModeratorBloc>(room::ModeratorUseCases{
            *lookUp<GivePermissionsUseCase>(locator), *lookUp<RemovePermissionsUseCase>(locator),
            *lookUp<KickParticipantUseCase>(locator), *lookUp<MuteParticipantTrackUseCase>(locator),
            *lookUp<SetParticipantBanUseCase>(locator), *lookUp<GetBanListUseCase>(locator),
            *lookUp<CloseRoomUseCase>(locator)});
    });
    // Row 198.
    registrar.addFactory<room::RoomLinkEntryBloc>([&locator] {
        // Takes joining and reading a room but neither the token use case nor the media engine, so
        // this holder can be made before any media is loaded.
        return std::make_shared<room::RoomLinkEntryBloc>(*lookUp<JoinRoomUseCase>(locator),
                                                         *lookUp<GetRoomUseCase>(locator));
    });
}

} // namespace kelvara::composition
