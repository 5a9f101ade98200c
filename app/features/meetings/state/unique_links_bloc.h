#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/room_list_values.h"
#include "protocol/room/room_use_cases.h"

#include <QByteArray>

#include <expected>
#include <functional>
#include <optional>

namespace kelvara::meetings {

// The text file of the selected invitation links.
struct InviteFiles {
    // The web base address the links are made of (kelvaraMainUrl).
    std::function<QString()> mainUrl{};
    // Writes a new file into the Documents folder, never over another: its path or what
    // failed. None: no file is made.
    std::function<QCoro::Task<std::expected<QString, QString>>(QString, QByteArray)> write{};
    // Offers the written file to the system; none: the file is only written.
    std::function<void(const QString &path)> share{};
};

// The single-use invitation links a room's owner issues while the invitation screen lives:
// the expiry chosen for the next batch, the batches issued (oldest first), the selected and the
// copied ones, and their withdrawal. A batch asked for while one is on its way is dropped.
class UniqueLinksBloc final
    : public StateHolder<models::UniqueLinksBlocState, models::UniqueLinksBlocEvent,
                         models::UniqueLinksBlocEffect> {
public:
    UniqueLinksBloc(protocol::CreateInvitesUseCase create, protocol::DeleteInvitesUseCase remove,
                    InviteFiles files = {}, QObject *parent = nullptr);

    // mainUrl + "/room/" + roomId + "?invite=" + the code, the code percent-encoded.
    [[nodiscard]] static QString inviteLink(const QString &mainUrl, const QString &roomId,
                                            const QString &code);

    // The local expiry date and time of the state, none while either is missing.
    [[nodiscard]] static std::optional<QDateTime>
    expiryOf(const models::UniqueLinksBlocState &state);

private:
    QCoro::Task<> onCreate(const models::unique_links_event::CreateInvites &e, Emitter emit);
    QCoro::Task<> onDelete(const models::unique_links_event::DeleteInvites &e, Emitter emit);
    QCoro::Task<> onCreateFile(const models::unique_links_event::CreateFile &e, Emitter emit);

    protocol::CreateInvitesUseCase m_create;
    protocol::DeleteInvitesUseCase m_remove;
    InviteFiles m_files;
};

} // namespace kelvara::meetings
