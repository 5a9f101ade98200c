#pragma once

#include "features/meeting_session/domain/room_signal.h"
#include "features/meeting_session/domain/roster/meeting_roster.h"
#include "features/meeting_session/domain/roster/participant_meta_cache.h"
#include "platform/media/media_room.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

namespace kelvara::room {

// The signals about one participant of one room, for the views that draw it: a tile or a row
// wakes for its own participant only, not for every event of the meeting.
class ParticipantFeed final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void signalled(const kelvara::room::RoomSignal &signal);
};

// The one reader of a meeting's rooms: the main room and the sub-room the user is in. Each
// event of theirs is read once into a RoomSignal (metadata and data messages decoded, unknown or
// forged messages dropped) and goes out through `signalled`, and to the feed of the participant
// it is about. It keeps what the meeting's holders derive their lists from: the decoded metadata
// of everyone, the roster, and the main room's metadata as last read.
class MeetingSession final : public QObject {
    Q_OBJECT
public:
    explicit MeetingSession(QObject *parent = nullptr);
    ~MeetingSession() override;

    // Follows the meeting's main room from now on; a second one is refused.
    void followMainRoom(std::shared_ptr<platform::media::MediaRoom> room);
    // Follows the sub-room the user has entered, instead of any before; none: no sub-room.
    void followSubRoom(std::shared_ptr<platform::media::MediaRoom> room);

    [[nodiscard]] platform::media::MediaRoom *mainRoom() const { return m_mainRoom.room.get(); }
    [[nodiscard]] platform::media::MediaRoom *subRoom() const { return m_subRoom.room.get(); }
    // The rooms followed now, the main room first.
    [[nodiscard]] QList<std::shared_ptr<platform::media::MediaRoom>> rooms() const;
    // The room a signal came through.
    [[nodiscard]] platform::media::MediaRoom *roomOf(bool inSubRoom) const
    {
        return inSubRoom ? subRoom() : mainRoom();
    }

    // The session that follows `room`, for the views that are handed a room; none when no
    // session follows it.
    [[nodiscard]] static MeetingSession *of(const platform::media::MediaRoom *room);

    // The signals about the participant of `room` known by `identity` (a rejoin keeps it).
    // Lives until that room is no longer followed.
    [[nodiscard]] ParticipantFeed *feedOf(const platform::media::MediaRoom *room,
                                          const QString &identity);

    [[nodiscard]] ParticipantMetaCache &metas() { return m_metas; }
    [[nodiscard]] MeetingRoster &roster() { return m_roster; }
    [[nodiscard]] const MeetingRoster &roster() const { return m_roster; }
    // The main room's metadata as last read; the empty record until one reads.
    [[nodiscard]] const models::RoomMeta &mainRoomMeta() const { return m_mainMeta; }

    // The meeting's holder has placed everyone anew in the roster.
    void rosterSettled() { Q_EMIT rosterChanged(); }

Q_SIGNALS:
    void signalled(const kelvara::room::RoomSignal &signal);
    void rosterChanged();

private:
    struct Followed {
        std::shared_ptr<platform::media::MediaRoom> room;
        QMetaObject::Connection events;
        QList<platform::media::ParticipantPtr> speakers;
    };
    void follow(Followed &followed, std::shared_ptr<platform::media::MediaRoom> room,
                bool inSubRoom);
    void unfollow(Followed &followed);
    void take(const platform::media::RoomEvent &event, bool inSubRoom);
    void send(const RoomSignal &signal, const platform::media::MediaRoom *room);
    // The speakers whose speaking started or stopped, told to their feeds only.
    void tellSpeakers(Followed &followed, const QList<platform::media::ParticipantPtr> &now,
                      const RoomSignal &signal);
    [[nodiscard]] std::optional<models::ParticipantMeta>
    metaOf(const platform::media::ParticipantPtr &participant);
    [[nodiscard]] std::optional<RoomSignal> messageSignalOf(const platform::media::DataMessage &,
                                                            bool inSubRoom);

    Followed m_mainRoom;
    Followed m_subRoom;
    struct FeedKey {
        const platform::media::MediaRoom *room = nullptr;
        QString identity;
        bool operator==(const FeedKey &) const = default;
    };
    friend size_t qHash(const FeedKey &key, size_t seed)
    {
        return qHashMulti(seed, key.room, key.identity);
    }
    QHash<FeedKey, ParticipantFeed *> m_feeds;
    ParticipantMetaCache m_metas;
    MeetingRoster m_roster;
    models::RoomMeta m_mainMeta;
};

} // namespace kelvara::room
