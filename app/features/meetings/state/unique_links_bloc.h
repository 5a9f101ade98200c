#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/room_list_values.h"
#include "protocol/room/room_use_cases.h"

#include <optional>

namespace kelvara::meetings {

// The single-use invitation links a room's owner issues while the invitation screen lives:
// the expiry chosen for the next batch, the batches issued (oldest first), the selected and the
// copied ones, and their withdrawal. A batch asked for while one is on its way is dropped.
class UniqueLinksBloc final
    : public StateHolder<models::UniqueLinksBlocState, models::UniqueLinksBlocEvent,
                         models::UniqueLinksBlocEffect> {
public:
    UniqueLinksBloc(protocol::CreateInvitesUseCase create, protocol::DeleteInvitesUseCase remove,
                    QObject *parent = nullptr);

    // The local expiry date and time of the state, none while either is missing.
    [[nodiscard]] static std::optional<QDateTime>
    expiryOf(const models::UniqueLinksBlocState &state);

private:
    QCoro::Task<> onCreate(const models::unique_links_event::CreateInvites &e, Emitter emit);
    QCoro::Task<> onDelete(const models::unique_links_event::DeleteInvites &e, Emitter emit);

    protocol::CreateInvitesUseCase m_create;
    protocol::DeleteInvitesUseCase m_remove;
};

} // namespace kelvara::meetings
