#include "composition/composition_areas.h"

#include "composition/configuration_gate.h"
#include "composition/meeting/process_media_engine.h"
#include "composition/picture_pickers.h"
#include "composition/process_backend_module.h"
#include "composition/row_makers.h"
#include "core/release_notes/release_notes_bloc.h"
#include "features/chat/domain/chat_use_cases.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/meetings/state/room_list_bloc.h"
#include "features/polls/domain/poll_use_cases.h"
#include "features/polls/state/create_poll_bloc.h"
#include "features/polls/state/poll_bloc.h"
#include "protocol/event_log/event_logger.h"
#include "protocol/grpc/server_error_mapper.h"
#include "protocol/meetings/meeting_list_use_cases.h"
#include "protocol/room/room_repository.h"

namespace kelvara::composition {

// Rows 99 to 150, in their order, as their classes land.
void registerFeatureUseCasesAndHolders(Registrar &registrar)
{
    core::ServiceLocator &locator = registrar.locator();
    // Rows 99 to 106: one use case per poll operation.
    registrar.addFactory<polls::AbortPollUseCase>(
        madeOf<polls::AbortPollUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::ClosePollConnectionUseCase>(
        madeOf<polls::ClosePollConnectionUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::ConnectPollServiceUseCase>(
        madeOf<polls::ConnectPollServiceUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::GetPollIdsUseCase>(
        madeOf<polls::GetPollIdsUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::GetPollUseCase>(
        madeOf<polls::GetPollUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::GivePollAnswerUseCase>(
        madeOf<polls::GivePollAnswerUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::StartPollUseCase>(
        madeOf<polls::StartPollUseCase, polls::PollRepository>(locator));
    registrar.addFactory<polls::WatchPollEventsUseCase>(
        madeOf<polls::WatchPollEventsUseCase, polls::PollRepository>(locator));
    // Row 107: at once in the table, but its calls stand on the loaded configuration.
    locator.locate<ConfigurationGate>()->addAwaitedRow<protocol::RoomRepository>(
        registrar, [&locator] {
            auto &calls = *lookUp<protocol::ServerErrorMapper>(locator);
            return std::shared_ptr<protocol::RoomRepository>(backendOf(locator).makeRoomRepository(
                calls, *lookUp<protocol::EventLogger>(locator)));
        });
    // Rows 111 to 114 and 118: the meeting lists' operations.
    addUseCaseOver<protocol::DeleteRoomHistoryUseCase, protocol::MeetingRepository>(
        registrar, "DeleteRoomHistoryUseCase");
    addUseCaseOver<protocol::GetFavouriteRoomsUseCase, protocol::MeetingRepository>(
        registrar, "GetFavouriteRoomsUseCase");
    addUseCaseOver<protocol::GetRoomHistoryUseCase, protocol::MeetingRepository>(
        registrar, "GetRoomHistoryUseCase");
    addUseCaseOver<protocol::GetPlannedRoomsUseCase, protocol::MeetingRepository>(
        registrar, "GetPlannedRoomsUseCase");
    addUseCaseOver<protocol::SetRoomFavouriteUseCase, protocol::MeetingRepository>(
        registrar, "SetRoomFavouriteUseCase");
    // Rows 119 and 121 to 127: the chat's use cases (row 119 is the cancel of an upload).
    registrar.addFactory<chat::ChatBlocNewUseCase>(
        madeOf<chat::ChatBlocNewUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::CloseChatConnectionUseCase>(
        madeOf<chat::CloseChatConnectionUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::OpenChatConnectionUseCase>(
        madeOf<chat::OpenChatConnectionUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::DownloadChatAttachmentUseCase>(
        madeOf<chat::DownloadChatAttachmentUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::SendChatRequestUseCase>(
        madeOf<chat::SendChatRequestUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::UploadChatFileUseCase>(
        madeOf<chat::UploadChatFileUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::UploadChatImageUseCase>(
        madeOf<chat::UploadChatImageUseCase, chat::ChatRepository>(locator));
    registrar.addFactory<chat::WatchChatEventsUseCase>(
        madeOf<chat::WatchChatEventsUseCase, chat::ChatRepository>(locator));
    // Row 128: one holder per meeting screen; closing it starts closing the connection.
    registrar.addFactory<polls::PollBloc>([&locator] {
        return std::make_shared<polls::PollBloc>(polls::PollUseCases{
            *lookUp<polls::ConnectPollServiceUseCase>(locator),
            *lookUp<polls::ClosePollConnectionUseCase>(locator),
            *lookUp<polls::WatchPollEventsUseCase>(locator),
            *lookUp<polls::GivePollAnswerUseCase>(locator),
            *lookUp<polls::AbortPollUseCase>(locator), *lookUp<polls::GetPollUseCase>(locator),
            *lookUp<polls::GetPollIdsUseCase>(locator)});
    });
    // Row 141: one editor holder per opening of the editor.
    registrar.addFactory<polls::CreatePollBloc>(
        madeOf<polls::CreatePollBloc, polls::StartPollUseCase>(locator));
    // Row 142: one holder per meeting screen; its picks go through the app's file picker.
    registrar.addFactory<chat::ChatBlocNew>([&locator] {
        using namespace chat;
        return std::make_shared<ChatBlocNew>(ChatUseCases{
            *lookUp<OpenChatConnectionUseCase>(locator), *lookUp<SendChatRequestUseCase>(locator),
            *lookUp<WatchChatEventsUseCase>(locator), *lookUp<CloseChatConnectionUseCase>(locator),
            *lookUp<UploadChatImageUseCase>(locator), *lookUp<UploadChatFileUseCase>(locator),
            *lookUp<ChatBlocNewUseCase>(locator), *lookUp<DownloadChatAttachmentUseCase>(locator),
            pickChatFileWith(locator.locate<platform::FilePicker>())});
    });
    // Row 146: a new holder for each request; the root view keeps one for the whole run. The
    // stored choice is applied when a preview or a room has loaded the media engine: the home
    // maps no media library.
    registrar.addFactory<room::VirtualBackgroundBloc>([&locator] {
        using namespace room;
        return std::make_shared<VirtualBackgroundBloc>(
            BackgroundUseCases{*lookUp<GetBackgroundsUseCase>(locator),
                               *lookUp<UpdateBackgroundUseCase>(locator),
                               *lookUp<DeleteBackgroundUseCase>(locator),
                               *lookUp<UploadBackgroundUseCase>(locator),
                               *lookUp<DownloadBackgroundUseCase>(locator),
                               *lookUp<GetSelectedBackgroundUseCase>(locator)},
            [engines = locator.locate<ProcessMediaEngine>()] { return engines->whenLoaded(); },
            backgroundPicturePicker(locator.locate<platform::FilePicker>()));
    });
    // Row 147: the compact layouts' room chat, a new holder for each request; on the desktop the
    // meeting screen connects the holder of row 142 instead.
    registrar.addFactory<chat::ChatBloc>([&locator] {
        using namespace chat;
        return std::make_shared<ChatBloc>(KitChatUseCases{
            *lookUp<OpenChatConnectionUseCase>(locator), *lookUp<SendChatRequestUseCase>(locator),
            *lookUp<WatchChatEventsUseCase>(locator), *lookUp<CloseChatConnectionUseCase>(locator),
            *lookUp<UploadChatImageUseCase>(locator)});
    });
    // Row 148: a new release-notes holder for each home screen.
    registrar.addFactory<core::ReleaseNotesBloc>([&locator] {
        return std::make_shared<core::ReleaseNotesBloc>(
            lookUp<core::ReleaseNotesRepository>(locator));
    });
    // Row 150: a new holder for each meetings page.
    registrar.addFactory<meetings::RoomListBloc>([&locator] {
        using namespace protocol;
        return std::make_shared<meetings::RoomListBloc>(
            *lookUp<SetRoomFavouriteUseCase>(locator), *lookUp<DeleteRoomHistoryUseCase>(locator),
            *lookUp<GetRoomHistoryUseCase>(locator), *lookUp<GetFavouriteRoomsUseCase>(locator),
            *lookUp<GetPlannedRoomsUseCase>(locator));
    });
}

} // namespace kelvara::composition
