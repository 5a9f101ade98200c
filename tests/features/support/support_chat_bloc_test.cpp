/*
 * Runs the support chat bloc against a local websocket server, with time moved by hand through
 * clock. A test sets headers, address or upload behaviour, calls build and usually openConnected,
 * then adds events to the bloc or lets the server send frames. Results arrive over a real socket,
 * so waitFor polls the state or the frames the server recorded. Where a delay matters, the test
 * first waits until the timer is set and only then advances the clock, since a timer set later
 * would count from the later time.
 */
#include "support_chat_fixture.h"

#include "support/websocket_ping_proxy.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace ev = models::support_chat_event;
using Status = models::SupportChatConnectionStatus;

// Gives the text of a text message or the caption of an image. An image without a caption and any
// other kind of content both give an empty string, so the result does not tell them apart.
QString textOf(const models::ChatMessage &message)
{
    if (const auto *text = std::get_if<models::ChatTextMessage>(&message.content))
        return text->text;
    if (const auto *image = std::get_if<models::ChatImageMessage>(&message.content))
        return image->text.value_or(QString());
    return {};
}

class SupportChatBlocTest : public SupportChatFixture {};

TEST_F(SupportChatBlocTest, ConnectsWithTheSessionHeadersAndAsksForHistoryAndFlags)
{
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    ASSERT_EQ(upgrades(), 1);
    EXPECT_EQ(server->upgrades()[0].authorization, "Bearer access-1");
    EXPECT_EQ(server->upgrades()[0].validationKey, "key-1");
    const auto history = server->framesOf("getMessagesListRequest");
    ASSERT_EQ(history.size(), 1u);
    // The whole frame is compared as text, so the order of the fields counts, and search has to be
    // sent as null and not left out.
    EXPECT_EQ(history[0].dump(),
              R"({"type":"getMessagesListRequest","payload":{"skip":0,"limit":20,"search":null}})");
    // The flags come with an answer of their own, after the connection is already up, so they need
    // a separate wait.
    ASSERT_TRUE(waitFor([&] { return !state().featureFlagsMap.isEmpty(); }));
    const auto flags = server->framesOf("getFeatureFlagsRequest");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0]["id"].get<std::string>().size(), 36u);
    EXPECT_EQ(state().featureFlagsMap, (QMap<QString, bool>{{u"webinar"_s, false}}));
    EXPECT_EQ(state().localUser.id, u"user-1"_s);
    EXPECT_EQ(log.entries().size(), 1); // "Created connection"
}

TEST_F(SupportChatBlocTest, WithoutASessionTheUpgradeIsRefusedAndRetriedWithBackOff)
{
    headers.reset();
    build();
    bloc->add(ev::OpenChat{u"user-1"_s, {}, {}});
    // The delay doubles: 1 s, 2 s, 4 s. hasTimerDueAt takes a point in time and not a span, so the
    // retries are due at 1 s, 1 + 2 = 3 s and 3 + 4 = 7 s, and the clock is advanced by 1, 2 and 4
    // s to reach them.
    ASSERT_TRUE(waitFor([&] { return upgrades() == 1 && clock.hasTimerDueAt(1s); }));
    EXPECT_TRUE(server->upgrades()[0].refused);
    EXPECT_EQ(state().connectionStatus, Status::loading);
    clock.advance(1s);
    ASSERT_TRUE(waitFor([&] { return upgrades() == 2 && clock.hasTimerDueAt(3s); }));
    clock.advance(2s);
    ASSERT_TRUE(waitFor([&] { return upgrades() == 3 && clock.hasTimerDueAt(7s); }));
    // One record for the whole outage.
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_TRUE(log.entries()[0].description.startsWith(u"Failed to create connection: "_s));
    // Changed in the middle of the outage: the next retry must read the headers anew and not
    // repeat those of the first attempt.
    headers = protocol::guestSessionHeaders(u"guest-1"_s);
    clock.advance(4s);
    ASSERT_TRUE(waitFor([&] { return state().connectionStatus == Status::connected; }));
    EXPECT_EQ(server->upgrades().last().authorization, "Bearer guest-1");
    EXPECT_TRUE(server->upgrades().last().validationKey.isEmpty());
}

TEST_F(SupportChatBlocTest, HistoryPagesSkipWhatTheServerSentAndMergeInOrder)
{
    // 45 messages come in pages of 20, 20 and 5. With the one local question the list grows from
    // 20 to 21, 41 and 46, while the requests skip 0, 20 and 40.
    server->seedHistory(45);
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    ASSERT_TRUE(waitFor([&] { return state().messages.size() == 20; }));
    // The question is the client's own message: the skip does not count it.
    server->sendTicketStatus(u"pending-closed"_s, u"ticket-1"_s);
    ASSERT_TRUE(waitFor([&] { return state().messages.size() == 21; }));
    bloc->add(ev::FetchHistory{});
    ASSERT_TRUE(waitFor([&] { return state().messages.size() == 41; }));
    bloc->add(ev::FetchHistory{});
    ASSERT_TRUE(
        waitFor([&] { return state().messages.size() == 46 && !state().loadingMoreMessages; }));
    std::vector<int> skips;
    for (const auto &frame : server->framesOf("getMessagesListRequest"))
        skips.push_back(frame["payload"]["skip"].get<int>());
    EXPECT_EQ(skips, (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(state().totalMessages, 45);
    QSet<QString> ids;
    for (qsizetype i = 0; i < state().messages.size(); ++i) {
        // The local question has no remote id and is entered as "local". With the 45 ids from the
        // server that makes 46, so a message merged twice would leave the set smaller.
        ids.insert(state().messages[i].remoteId.value_or(u"local"_s));
        if (i > 0) {
            // The list runs from newest to oldest; equal times are allowed.
            EXPECT_GE(*state().messages[i - 1].createdAt, *state().messages[i].createdAt);
        }
    }
    EXPECT_EQ(ids.size(), 46);
}

TEST_F(SupportChatBlocTest, ASentMessageIsEchoedAndOneWithoutSocketFails)
{
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    bloc->add(ev::SendTextMessage{
        std::make_shared<models::PartialText>(models::PartialText{{}, u"Hello"_s}), {}});
    // There is no wait here: the message is in the list as soon as add returns, before the server
    // can have answered.
    ASSERT_EQ(state().messages.size(), 1);
    EXPECT_EQ(state().messages[0].status, models::ChatMessageStatus::sending);
    // Remembered to show that the echo updates this message in place: the id stays the same while
    // the status changes and remoteId is filled in.
    const QString id = state().messages[0].id;
    ASSERT_TRUE(
        waitFor([&] { return state().messages[0].status == models::ChatMessageStatus::sent; }));
    EXPECT_EQ(state().messages[0].id, id);
    EXPECT_TRUE(state().messages[0].remoteId.has_value());
    EXPECT_EQ(state().messages[0].author.id, u"user-1"_s);

    // Closing the socket directly, and not through the bloc, makes the next send fail. The failed
    // message is at the front of the list, ahead of the one sent before.
    QCoro::waitFor(socket->disconnect());
    bloc->add(ev::SendTextMessage{
        std::make_shared<models::PartialText>(models::PartialText{{}, u"Lost"_s}), {}});
    EXPECT_EQ(state().messages[0].status, models::ChatMessageStatus::error);
    EXPECT_EQ(textOf(state().messages[0]), u"Lost"_s);
    // 24 is the length of the expected text with its trailing space; the reason that follows it is
    // not checked.
    EXPECT_EQ(log.entries().last().description.left(24), u"Failed to send message: "_s);
}

TEST_F(SupportChatBlocTest, AnsweredQuestionClosesTheTicketAndTheRatingGoesOutAfterTheThanks)
{
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    server->sendTicketStatus(u"open"_s, u"ticket-9"_s);
    ASSERT_TRUE(waitFor([&] { return state().ticketId == u"ticket-9"_s; }));
    // This status makes the client add a question of its own, written by "system", which is the
    // one message in the list.
    server->sendTicketStatus(u"pending-closed"_s, u"ticket-9"_s);
    ASSERT_TRUE(waitFor([&] { return state().status == models::TicketStatus::pendingClosed; }));
    ASSERT_EQ(state().messages.size(), 1);
    EXPECT_EQ(state().messages[0].author.id, u"system"_s);

    // The state reacts before add returns: the question disappears and the rating is asked for.
    // The request to the server and the closed status follow later, so both are waited for.
    bloc->add(ev::ConfirmHelp{std::make_shared<QString>(u"Yes, the problem is solved"_s), true});
    EXPECT_TRUE(state().messages.isEmpty());
    EXPECT_TRUE(state().rateSupportAgent);
    ASSERT_TRUE(waitFor([&] { return !server->framesOf("changeTicketStatusRequest").empty(); }));
    EXPECT_EQ(server->framesOf("changeTicketStatusRequest")[0]["payload"].dump(),
              R"({"ticketId":"ticket-9","status":"closed"})");
    ASSERT_TRUE(waitFor([&] { return state().status == models::TicketStatus::closed; }));

    // The rating is held back for 3 s: nothing has gone out at 2900 ms, and the remaining 100 ms
    // release it.
    bloc->rateAfterThanks(4);
    clock.advance(2900ms);
    EXPECT_TRUE(server->framesOf("rateOperator").empty());
    clock.advance(100ms);
    ASSERT_TRUE(waitFor([&] { return !server->framesOf("rateOperator").empty(); }));
    EXPECT_EQ(server->framesOf("rateOperator")[0].dump(),
              R"({"type":"rateOperator","payload":{"rate":4}})");
    // Sending the rating ends the ticket, so the prompt and the ticket id are both cleared.
    EXPECT_FALSE(state().rateSupportAgent);
    EXPECT_FALSE(state().ticketId.has_value());
}

TEST_F(SupportChatBlocTest, TheStaffsLogRequestUploadsTheExportAndSendsItsAddress)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"logs.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("row\n");
    file.close();
    exportedLog = path;
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    // The ticket has to be known before the log is asked for, because its id goes into the upload
    // and into the answer.
    server->sendTicketStatus(u"open"_s, u"ticket-3"_s);
    ASSERT_TRUE(waitFor([&] { return state().ticketId.has_value(); }));
    server->requestLog();
    // The answer carries the address that the upload returned, so once this frame is there the
    // upload is complete and can be read without another wait.
    ASSERT_TRUE(waitFor([&] { return !server->framesOf("sendLogRequest").empty(); }));
    ASSERT_EQ(uploads.uploads().size(), 1u);
    const auto upload = uploads.uploads()[0];
    EXPECT_EQ(upload.endpoint, "file");
    EXPECT_EQ(upload.requestId, "ticket-3");
    EXPECT_EQ(upload.fileName, "logs.txt");
    EXPECT_EQ(upload.contentType, "text/plain");
    // "row\n" is 4 bytes long.
    EXPECT_EQ(upload.size, 4u);
    const auto sent = server->framesOf("sendLogRequest")[0];
    EXPECT_EQ(sent["payload"]["ticketId"], "ticket-3");
    EXPECT_EQ(sent["payload"]["logUrl"], upload.url);
    EXPECT_EQ(sent["id"].get<std::string>().size(), 36u);
    EXPECT_FALSE(QFile::exists(path)); // a temporary file, gone after the upload
}

TEST_F(SupportChatBlocTest, ALostConnectionComesBackAndAClosedOneDoesNot)
{
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    // Plays one outage: cut breaks the connection, and the result is true if exactly one new
    // upgrade follows after 1 s and leads to a connection. The count is taken before the cut, so a
    // quick retry cannot be missed.
    const auto reconnects = [&](auto cut) {
        const int before = upgrades();
        cut();
        if (!waitFor([&] {
                return state().connectionStatus != Status::connected ||
                       clock.hasTimerDueAt(clock.now() + 1s);
            }))
            return false;
        // The time is given relative to now, because the clock has already moved by the second
        // outage. Expecting 1 s both times also checks that a successful connection resets the
        // delay, which would otherwise have grown to 2 s.
        if (!waitFor([&] { return clock.hasTimerDueAt(clock.now() + 1s); }))
            return false;
        clock.advance(1s);
        return waitFor([&] {
            return upgrades() == before + 1 && state().connectionStatus == Status::connected;
        });
    };
    EXPECT_TRUE(reconnects([&] { server->closeConnections(); }));
    EXPECT_TRUE(reconnects([&] { server->dropConnections(); }));

    bloc->add(ev::CloseConnection{});
    ASSERT_TRUE(waitFor([&] { return state().connectionStatus == Status::disconnected; }));
    ASSERT_TRUE(waitFor([&] { return server->connections() == 0; }));
    // Far longer than the 1 s after which the outages above were retried. The 3 upgrades are the
    // first connection and the two reconnects, so the closed connection added none.
    clock.advance(60s);
    ManualClock::settle();
    EXPECT_EQ(upgrades(), 3);
}

TEST_F(SupportChatBlocTest, SwallowedPongsAbortTheSocketAndItReconnects)
{
    backend::WebSocketPingProxy proxy(quint16(addresses().supportChatPort));
    // The proxy has to listen before build, because its port is part of the address the bloc
    // connects to.
    const quint16 port = proxy.listen();
    ASSERT_NE(port, 0);
    setAddress(QUrl(u"ws://127.0.0.1:%1"_s.arg(port)));
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    // From here on pings get through but their pongs are held back. Pings follow at 3 s and 6 s,
    // and at 9 s the socket is aborted in place of a third ping. Waiting for each swallowed pong
    // keeps the manual clock from running ahead of the real socket.
    proxy.setSwallowingPongs(true);
    clock.advance(3s);
    ASSERT_TRUE(waitFor([&] { return proxy.pongsSwallowed() == 1; }));
    clock.advance(3s);
    ASSERT_TRUE(waitFor([&] { return proxy.pongsSwallowed() == 2; }));
    EXPECT_EQ(state().connectionStatus, Status::connected); // one missed pong is no loss yet
    clock.advance(3s);
    ASSERT_TRUE(waitFor([&] { return clock.hasTimerDueAt(clock.now() + 1s); }));
    EXPECT_EQ(proxy.pings(), 2); // aborted instead of a third
    // Restored before the retry, so that the new connection gets its pongs again.
    proxy.setSwallowingPongs(false);
    clock.advance(1s);
    ASSERT_TRUE(
        waitFor([&] { return upgrades() == 2 && state().connectionStatus == Status::connected; }));
}

TEST_F(SupportChatBlocTest, UnreadableFramesAreDroppedAndTheNextIsApplied)
{
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    // Well-formed JSON whose text alone has 1024 * 1024 = 1048576 characters, so it is not bad
    // syntax that gets this frame dropped.
    const QString huge = u"{\"type\":\"onNewMessageNotification\",\"payload\":{\"ticketId\":\"t\","
                         u"\"remoteId\":\"big\",\"author\":{\"id\":\"staff-1\"},\"type\":\"text\","
                         u"\"text\":\""_s +
                         QString(qsizetype{1024} * 1024, u'x') + u"\"}}"_s;
    // The short frames fail at different stages: not JSON at all, JSON but not an object, an
    // object of an unknown kind, and a known kind without its payload.
    for (const QString &frame : {u"not json"_s, u"[1]"_s, u"{\"type\":\"noSuchKind\"}"_s,
                                 u"{\"type\":\"getMessagesListResponse\"}"_s, huge})
        server->sendRaw(frame);
    server->sendRaw(u"{\"type\":\"sendLogResponse\"}"_s); // a kind that needs no payload
    // Sent last over a connection that keeps order. Once this message has arrived the frames
    // before it have been dealt with, so a list of size 1 proves that they added nothing.
    server->sendStaffMessage(u"After the noise"_s);
    ASSERT_TRUE(waitFor([&] { return !state().messages.isEmpty(); }));
    ASSERT_EQ(state().messages.size(), 1);
    EXPECT_EQ(textOf(state().messages[0]), u"After the noise"_s);
    // A message that did not start here takes its remote id as its own id.
    EXPECT_EQ(state().messages[0].id, *state().messages[0].remoteId);
    EXPECT_EQ(state().supportAgent->id, u"staff-1"_s);
    EXPECT_EQ(state().connectionStatus, Status::connected);
}

TEST_F(SupportChatBlocTest, ImagesAreUploadedInOrderWithTheTextOnTheLast)
{
    QTemporaryDir folder;
    QStringList paths;
    // The pictures are twice as wide as high: 400 x 200, 1200 x 600 and 2400 x 1200.
    for (const auto &[name, side] :
         {std::pair{u"a.png"_s, 400}, {u"b.jpg"_s, 1200}, {u"c.png"_s, 2400}}) {
        QImage image(side, side / 2, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        paths.append(folder.filePath(name));
        ASSERT_TRUE(image.save(paths.last()));
    }
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    bloc->add(ev::SendImageMessage{std::make_shared<QString>(u"Look"_s), paths, {}});
    // The third frame follows the third upload, so the uploads can be read right after this wait.
    ASSERT_TRUE(waitFor([&] { return server->framesOf("sendMessageRequest").size() == 3; }));
    ASSERT_EQ(uploads.uploads().size(), 3u);
    // There is no single scale factor: 400 stays as it is, 1200 becomes 900, which is three
    // quarters, and 2400 becomes 1200, which is half.
    const QList<int> widths{400, 900, 1200};
    for (int i = 0; i < 3; ++i) {
        const auto upload = uploads.uploads()[std::size_t(i)];
        EXPECT_EQ(upload.endpoint, "support/chat-image");
        EXPECT_TRUE(upload.fileName.ends_with(".jpeg"));
        EXPECT_EQ(upload.contentType, "image/jpeg");
        // Prepares the same file a second time to learn the expected size. This relies on equal
        // input giving equal output.
        const auto prepared = support::prepareSupportImage(paths[i]);
        ASSERT_TRUE(prepared.has_value());
        EXPECT_EQ(QImage::fromData(*prepared, "JPEG").width(), widths[i]) << i;
        EXPECT_EQ(upload.size, std::size_t(prepared->size())) << i;
        const auto frame = server->framesOf("sendMessageRequest")[std::size_t(i)]["payload"];
        // The chat frame keeps the original file name, while the uploaded file is named .jpeg
        // whatever it was before.
        EXPECT_EQ(frame["name"], QFileInfo(paths[i]).fileName().toStdString());
        EXPECT_EQ(frame["uri"], upload.url);
        EXPECT_EQ(frame.contains("text"), i == 2) << i;
    }
    // In path order in front of the list, the text with the last.
    ASSERT_EQ(state().messages.size(), 3);
    EXPECT_EQ(textOf(state().messages[2]), u"Look"_s);
}

TEST_F(SupportChatBlocTest, AFailedUploadKeepsTheMessageWithItsTextAsFailed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"a.png"_s);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    // The picture itself can be decoded, so the failure comes from the upload and not from
    // preparing the image.
    uploads.setFailing(true);
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    bloc->add(ev::SendImageMessage{std::make_shared<QString>(u"Still here"_s), {path}, {}});
    ASSERT_TRUE(waitFor([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices[0].kind, support::SupportChatNotice::Kind::uploadFailed);
    ASSERT_EQ(state().messages.size(), 1);
    EXPECT_EQ(state().messages[0].status, models::ChatMessageStatus::error);
    EXPECT_EQ(textOf(state().messages[0]), u"Still here"_s);
    // A frame needs the address of an uploaded file, so without an upload nothing may be sent.
    EXPECT_TRUE(server->framesOf("sendMessageRequest").empty());
    EXPECT_TRUE(
        log.entries().last().description.startsWith(u"Failed to upload support chat image: "_s));
}

TEST_F(SupportChatBlocTest, AnUndecodableOrHugePictureIsRefusedAndNothingIsSent)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath(u"broken.png"_s);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts like a PNG and goes on with plain text, so its first bytes look right and
    // the failure comes with decoding.
    file.write("\x89PNG\r\n\x1a\nnot a picture");
    file.close();
    // A bitmap whose header claims 8000 x 7000 pixels; the decoder must not get that far.
    const QString huge = folder.filePath(u"huge.bmp"_s);
    QFile bitmap(huge);
    ASSERT_TRUE(bitmap.open(QIODevice::WriteOnly));
    // 54 bytes are the file header of 14 and the info header of 40 of a bitmap; no pixels follow.
    // At the claimed size they would take 8000 * 7000 * 3 = 168000000 bytes.
    QByteArray header(54, '\0');
    // Writes a number with its lowest byte first, as bitmaps need: 8000 is 0x1F40 and becomes
    // 0x40, 0x1F, 0, 0.
    const auto put = [&](int at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    // The fields are the start of the pixels, the size of the info header, width, height, number
    // of planes and bits per pixel.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 8000, 4);
    put(22, 7000, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    bitmap.write(header);
    bitmap.close();
    build();
    ASSERT_NO_FATAL_FAILURE(openConnected());
    for (const QString &path : {broken, huge}) {
        const auto before = notices.size();
        bloc->add(ev::SendImageMessage{std::make_shared<QString>(u"x"_s), {path}, {}});
        // Exactly one more notice per picture; counting from before keeps the notice of the first
        // picture from passing for that of the second.
        ASSERT_TRUE(waitFor([&] { return notices.size() == before + 1; })) << path.toStdString();
        EXPECT_EQ(notices.last().kind, support::SupportChatNotice::Kind::imageRefused);
    }
    EXPECT_TRUE(uploads.uploads().empty());
    // Unlike a failed upload, which keeps its message marked as failed, a refused picture leaves
    // no message behind.
    EXPECT_TRUE(state().messages.isEmpty());
    EXPECT_TRUE(server->framesOf("sendMessageRequest").empty());
}

} // namespace
} // namespace kelvara::testing
