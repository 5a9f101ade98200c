// What the meeting holder takes from its room: metadata changes, data messages and bad input.
#include "features/meeting_session/meeting_room_fixture.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

using namespace Qt::StringLiterals;
using kelvara::models::RoomNewState;

namespace kelvara::testing {
namespace {

namespace media = platform::media;

// A bare JSON member without braces, so that callers can wrap it in an object of their own.
const QString kModeratorRights =
    uR"("permissions": ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"])"_s;

// Further members go in after startTS, so `more` must begin with a comma, as in `, "title":
// "Daily"`. Left empty, it still gives a complete object.
QString roomMeta(const QString &more = {})
{
    return uR"({"ownerId": "ann", "roomType": "ROOM_TYPE_MEETING", "roomPrivacy": "ROOM_PRIVACY_FREE",
        "permanent": false, "startTS": 1700000000)"_s +
           more + u'}';
}

class MeetingRoomEventsTest : public MeetingRoomFixture {
protected:
    void SetUp() override
    {
        MeetingRoomFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function. The holder may
        // then be null, and connecting to its session would crash.
        if (HasFatalFailure())
            return;
        // Every signal the session read, in order.
        QObject::connect(&bloc->session(), &room::MeetingSession::signalled, bloc.get(),
                         [this](const room::RoomSignal &s) { recorded << s; });
    }

    // Picks the signals of one kind out of the record, in the order they came. Each call builds a
    // new list, so a result does not grow with later signals.
    template <class Kind> QList<Kind> recordedOf() const
    {
        QList<Kind> found;
        for (const auto &e : recorded)
            if (const auto *kind = std::get_if<Kind>(&e))
                found << *kind;
        return found;
    }

    // Returns an empty string for someone not listed, which looks the same as a listed person
    // without a name. Waiting for a particular name covers both.
    QString displayNameOf(const QString &identity) const
    {
        for (const auto &p : bloc->state().lists.allParticipantsListTile)
            if (p.participant->identity == identity)
                return p.participantMeta.displayName;
        return {};
    }

    // The base tear-down destroys the holder before this list goes, so signals sent while closing
    // still find it alive.
    QList<room::RoomSignal> recorded;
};

TEST_F(MeetingRoomEventsTest, BadMetadataEndsOnlyItsOwnEvent)
{
    startAs(u"ann"_s, uR"({"displayName": "Ann"})"_s, roomMeta());
    media.hub.addSyntheticParticipant(kRoom,
                                      {{}, u"bob"_s, u"Bob"_s, uR"({"displayName": "Bob"})"_s, {}});
    ASSERT_TRUE(
        waitForState([this](const RoomNewState &) { return displayNameOf(u"bob"_s) == u"Bob"_s; }));

    // Well-formed JSON with a name of 1,048,576 characters, so nothing but its size can make it
    // unreadable.
    const QString huge =
        uR"({"displayName": ")"_s + QString(qsizetype{1024} * 1024, u'x') + uR"("})"_s;
    // One text for each way of failing: no JSON at all, an array in place of an object, an unknown
    // permission, a number for a name, and too much text.
    const QString badParticipantTexts[] = {u"not json"_s, u"[1, 2]"_s,
                                           uR"({"permissions": ["ROOM_PERMISSION_FLY"]})"_s,
                                           uR"({"displayName": 5})"_s, huge};
    int round = 0;
    for (const auto &bad : badParticipantTexts) {
        // Both a remote participant and ourselves get the bad text, since the two are kept in
        // different parts of the state.
        for (const QString &identity : {u"bob"_s, u"ann"_s})
            media.hub.setParticipantMetadata(kRoom, identity, bad);
        // The good text sent after the bad ones marks their end: once its name shows, they have
        // been handled. The number makes each name new, so "Bob 2" cannot be mistaken for the name
        // left by round one.
        const QString next = u"Bob %1"_s.arg(++round);
        media.hub.setParticipantMetadata(kRoom, u"bob"_s,
                                         uR"({"displayName": ")"_s + next + u"\"}");
        ASSERT_TRUE(waitForState([&](const RoomNewState &) {
            return displayNameOf(u"bob"_s) == next;
        })) << qPrintable(bad.left(40));
        // An unreadable text must leave our last readable metadata in place, not reset it.
        EXPECT_EQ(bloc->state().rooms.localParticipantMeta.displayName, u"Ann"_s)
            << qPrintable(bad.left(40));
    }
    qsizetype readable = 0;
    // Adds one for each update whose metadata could be read. Five rounds with one good text each
    // make five, whatever the bad texts signalled.
    for (const auto &updated : recordedOf<room::room_signal::ParticipantUpdated>())
        readable += updated.meta.has_value();
    EXPECT_EQ(readable, round) << "unreadable texts are read as none";

    // The third text is valid JSON but lacks the owner, privacy and start time. The fourth has all
    // of them and fails on the length of its title.
    const QString badRoomTexts[] = {
        u"not json"_s, u"[]"_s, uR"({"roomType": "ROOM_TYPE_MEETING", "permanent": true})"_s,
        roomMeta(uR"(, "title": ")"_s + QString(qsizetype{1024} * 1024, u't') + u'"')};
    for (const auto &bad : badRoomTexts)
        media.hub.setRoomMetadata(kRoom, bad);
    // Sent last, so that when its title shows the four bad texts have been dealt with.
    media.hub.setRoomMetadata(kRoom, roomMeta(uR"(, "title": "Daily")"_s));
    ASSERT_TRUE(
        waitForState([](const RoomNewState &s) { return s.rooms.roomMeta.title == u"Daily"_s; }));
    // Bad room metadata sends no signal at all, unlike bad participant metadata, which is
    // signalled without a value. The text set before we joined is not counted either.
    EXPECT_EQ(recordedOf<room::room_signal::RoomMetaChanged>().size(), 1);
}

TEST_F(MeetingRoomEventsTest, DataMessagesThatDoNotBelongAreDropped)
{
    startAs(u"ann"_s, uR"({"displayName": "Ann"})"_s, roomMeta());
    media.hub.addSyntheticParticipant(kRoom,
                                      {{}, u"bob"_s, u"Bob"_s, uR"({"displayName": "Bob"})"_s, {}});
    media.hub.addSyntheticParticipant(
        kRoom, {{}, u"mod"_s, u"Mod"_s, u"{"_s + kModeratorRights + u'}', {}});
    // Both senders must be known before they send, or their messages would be dropped as a
    // stranger's, as those of "ghost" are.
    ASSERT_TRUE(waitForState(
        [](const RoomNewState &s) { return s.lists.remoteParticipantList.size() == 2; }));
    QList<models::RoomReactionEntity> reactions;
    QObject watching; // goes before `reactions`, while the holder lives on to the tear-down
    QObject::connect(bloc.get(), &room::MeetingRoomBloc::reactionReceived, &watching,
                     [&](const models::RoomReactionEntity &r) { reactions << r; });

    // The name in the payload is deliberately not the sender's.
    const QByteArray reaction =
        R"({"displayName":"Mallory","reactionType":"REACTION_TYPE_LIKE","xPos":0.5})";
    // Commands count from the server or a moderator, reactions from anyone in the room. The
    // reaction after 65,536 spaces is still valid JSON, so only its size rules it out. The one
    // good reaction stands last and shows that the rows before it were handled.
    const struct {
        QString sender; // empty: the server
        // No value sends the message without a topic, which differs from a topic nobody knows.
        std::optional<QString> topic;
        QByteArray payload;
        bool taken;
    } cases[] = {
        {{}, u"trackMuted"_s, "camera", true},
        {u"mod"_s, u"trackMuted"_s, "camera", true},
        {u"bob"_s, u"trackMuted"_s, "camera", false},
        {u"bob"_s, u"requestTurnOnDevice"_s, R"({"participantId":"ann"})", false},
        {u"bob"_s, u"removedFromSubRoom"_s, "", false},
        {u"ghost"_s, u"closeSubRooms"_s, "", false},
        {u"bob"_s, std::nullopt, reaction, false},
        {u"bob"_s, u"roomReaction"_s, "\xff\xfe{}", false},
        {u"bob"_s, u"roomReaction"_s, QByteArray(qsizetype{64} * 1024, ' ') + reaction, false},
        {u"bob"_s, u"roomReaction"_s, "not json", false},
        {u"bob"_s, u"somethingElse"_s, "{}", false},
        {u"bob"_s, u"roomReaction"_s, reaction, true},
    };
    QStringList expected;
    for (const auto &c : cases) {
        if (c.sender.isEmpty())
            media.hub.sendServerData(kRoom, c.payload, c.topic);
        else
            media.hub.sendDataAs(kRoom, c.sender, c.payload, c.topic);
        if (c.taken)
            expected << c.topic.value_or(QString());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reactions.size() == 1; }));
    // Built by kind and not by arrival: first the camera mutes, then the reactions. It matches
    // `expected` because the table has its reaction after the mutes, so a taken reaction placed
    // earlier would break the comparison.
    QStringList taken;
    for (const auto &turnedOff : recordedOf<room::room_signal::DeviceTurnedOff>())
        if (turnedOff.source == media::TrackSource::Camera)
            taken << u"trackMuted"_s;
    for (qsizetype i = 0; i < recordedOf<room::room_signal::ReactionReceived>().size(); ++i)
        taken << u"roomReaction"_s;
    EXPECT_EQ(taken, expected) << "the server's and the moderator's, and one reaction";
    EXPECT_EQ(reactions.front().displayName, u"Bob"_s) << "named after its sender, not its payload";
    EXPECT_EQ(reactions.front().reactionType, models::ReactionType::like);
}

TEST_F(MeetingRoomEventsTest, OurPermissionsAndTheRoomsFlagsBecomeSignals)
{
    startAs(u"ann"_s, u"{"_s + kModeratorRights + u'}', roomMeta());
    ASSERT_TRUE(room::isModerator(bloc->state().rooms.localParticipantMeta));
    QList<models::RoomEffect> effects;
    QObject watching;
    // Subscribed after the start, so what the start itself caused is not in the list.
    bloc->effects(&watching, [&](const models::RoomEffect &e) { effects << e; });

    // The new text replaces the permissions as a whole: both moderator rights go and the right to
    // share audio comes.
    media.hub.setParticipantMetadata(kRoom, u"ann"_s,
                                     uR"({"permissions": ["ROOM_PERMISSION_SHARE_AUDIO"]})"_s);
    ASSERT_TRUE(waitForState(
        [](const RoomNewState &s) { return !room::isModerator(s.rooms.localParticipantMeta); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !effects.isEmpty(); }));
    EXPECT_EQ(effects.front(), models::RoomEffect(models::room_effect::PermissionChanged{
                                   {false, true, false, false, false}}))
        << "the rights taken are told, the microphone given is not";
    // Leaves only the effects of the room's change for the comparison below.
    effects.clear();

    // One text changes three things at once: the recording flag, the active poll and, through the
    // replacement, the privacy.
    media.hub.setRoomMetadata(kRoom,
                              roomMeta(uR"(, "recording": true, "activePollID": "p1")"_s)
                                  .replace(u"ROOM_PRIVACY_FREE"_s, u"ROOM_PRIVACY_ZQ_AUTH"_s));
    ASSERT_TRUE(waitForState([](const RoomNewState &s) { return s.rooms.roomMeta.recording; }));
    EXPECT_TRUE(isSucceeded(bloc->state().requests.recording));
    // Lets further effects arrive, because the whole list is compared. It fixes the order, privacy
    // before poll, and shows that recording changes only the request state. The poll effect
    // carries the room's name, not "p1".
    QCoreApplication::processEvents();
    EXPECT_EQ(effects, (QList<models::RoomEffect>{models::room_effect::NotifyRoomPrivacyChange{
                                                      models::RoomPrivacy::zqAuth},
                                                  models::room_effect::PollStarted{kRoom}}))
        << "no longer a moderator: told of the privacy change";
}

} // namespace
} // namespace kelvara::testing
