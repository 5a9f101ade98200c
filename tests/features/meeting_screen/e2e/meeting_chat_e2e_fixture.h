/*
 * Puts the client's chat stack together over a local backend and lets tests act on it and watch
 * the result. SetUp builds the layers from the bottom up (service, remote source, repository) and
 * registers the factories through which the page makes its chat holder, to which the fixture keeps
 * weak pointers. Helpers act through the page's widgets or through a peer, then poll with
 * qWaitFor, which keeps the event loop running, until the holder's state or the server's command
 * log shows the outcome. TearDown leaves the page first and then frees the layers from the top
 * down.
 */
#pragma once

#include "core/network/tls_trust.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/chat/data/chat_repository.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/chat/ui/chat_message_list.h"
#include "features/chat/ui/chat_message_model.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "features/meeting_screen/e2e/meeting_realtime_e2e_fixture.h"
#include "platform/files/file_downloads.h"
#include "protocol/backend/chat/grpc_chat_calls.h"
#include "realtime/chat_channels.h"
#include "realtime/realtime_server.h"
#include "support/fake_file_picker.h"
#include "support/fake_file_revealer.h"
#include "support/find_child.h"
#include "support/realtime_node_peer.h"
#include "ui_kit/overlay/popup_surface.h"
#include "uploads/chat_uploads.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::testing {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
using models::ChatConnectionStatus;
using models::MessageEntity;
using models::RoomChatState;
using Json = nlohmann::ordered_json;

// A chat request as a client publishes it on the channel.
inline QJsonObject chatRequest(const QString &type, const QJsonObject &payload)
{
    // The type goes under both keys; published() below filters by `type`.
    return {{u"payload"_s, payload}, {u"type"_s, type}, {u"runtimeType"_s, type}};
}

// The meeting page with its chat, as the program composes it, against the local backend's
// real-time server and chat uploads, with Node clients of the `centrifuge` package as the other
// members. The file picker, the Downloads folder and the file revealer are the test's.
class MeetingChatE2eFixture : public MeetingRealtimeE2eFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        MeetingRealtimeE2eFixture::configure(backend);
        // The lambda holds its own reference to the shared state, so the token lookup does not
        // depend on the fixture's lifetime. It returns a copy of the user's id, which stays valid
        // after the lock is released.
        m_uploads = std::make_unique<backend::ChatUploads>(
            [state = sharedState()](const std::string &token) -> std::optional<std::string> {
                std::scoped_lock lock(state->mutex);
                if (const backend::BackendUser *user = state->userByToken(token))
                    return user->id;
                // An unknown token gives nullopt, not an empty id, so the two cannot be confused.
                return std::nullopt;
            },
            useTls());
        m_uploads->install(backend.http());
    }

    void SetUp() override
    {
        MeetingRealtimeE2eFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that method alone; without this check
        // the chat would be built over a half-started backend.
        if (HasFatalFailure())
            return;
        {
            // The lock covers the lookup alone: the id is copied out and the mutex is free again
            // before the rest of the setup.
            std::scoped_lock lock(state().mutex);
            m_chatId = state().chatOfRoom(kRoom).id;
        }
        // A chat with id 7 gets the channel "chat:7"; member() and say() use the same string, so
        // peers and page meet there.
        m_channel = u"chat:%1"_s.arg(m_chatId);
        m_downloads = std::make_shared<platform::FileDownloads>(
            QDir(m_home.path()).filePath(u"Downloads"_s), net::trustedTlsConfiguration());
        chat::ChatConnectionOptions options;
        options.address = [this] { return addresses().realtimeUrl(); };
        options.tls = net::trustedTlsConfiguration();
        // The service has to exist before the source that is built on it, so the token callbacks
        // read m_source when they are called. Nothing may open a connection until the source below
        // has been made.
        options.connectionToken = [this] { return m_source->freshConnectionToken(); };
        options.chatToken = [this](int) { return m_source->freshChatToken(); };
        options.minDelay = 20ms;
        options.maxDelay = 200ms;
        m_service = std::make_unique<chat::ChatCentrifugeServiceImpl>(options);
        chat::ChatUploadSettings uploads{
            .mainUrl = [this] { return addresses().httpBase(); },
            .tls = net::trustedTlsConfiguration(),
            .authHeaders =
                [] {
                    // Uploads carry Bob's token, the same user whose commands published() and
                    // commandsOfBob() pick out of the server's log.
                    return chat::ChatUploadSettings::Headers{
                        {"Authorization", QByteArray("Bearer ") + seed::bobToken}};
                },
            .onUnauthorized = {}};
        chat::ChatDownloadSettings downloads{
            .downloads = [this] { return m_downloads; },
            .reveal = [this](const QString &path) { m_revealer.reveal(path); }};
        m_source = std::make_unique<chat::ChatRemoteSource>(
            std::make_unique<protocol::GrpcChatCalls>(calls()), *m_service, std::move(uploads),
            std::move(downloads));
        m_repository = std::make_unique<chat::ChatRepository>(*m_source, m_chatLog);
        // The factory runs when the page asks for its holder, not here. A page joined a second
        // time gets a new holder, and m_chat then points to the newest one.
        pageLocator().addFactory<chat::ChatBlocNew>([this] {
            chat::ChatRepository &r = *m_repository;
            auto made = std::make_shared<chat::ChatBlocNew>(chat::ChatUseCases{
                chat::OpenChatConnectionUseCase(r), chat::SendChatRequestUseCase(r),
                chat::WatchChatEventsUseCase(r), chat::CloseChatConnectionUseCase(r),
                chat::UploadChatImageUseCase(r), chat::UploadChatFileUseCase(r),
                chat::ChatBlocNewUseCase(r), chat::DownloadChatAttachmentUseCase(r),
                chat::pickChatFileWith(m_picker)});
            m_chat = made;
            return made;
        });
        // The phone's chat, over the same repository.
        pageLocator().addFactory<chat::ChatBloc>([this] {
            chat::ChatRepository &r = *m_repository;
            auto made = std::make_shared<chat::ChatBloc>(chat::KitChatUseCases{
                chat::OpenChatConnectionUseCase(r), chat::SendChatRequestUseCase(r),
                chat::WatchChatEventsUseCase(r), chat::CloseChatConnectionUseCase(r),
                chat::UploadChatImageUseCase(r)});
            m_kitChat = made;
            return made;
        });
    }

    // The page has to go while the server still runs, otherwise the check that its connection
    // closes would prove nothing.
    void TearDown() override
    {
        leavePage();
        // Null when SetUp returned early after a failure in the base class.
        if (m_service) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !m_service->isConnected(); }, kStateWaitMs))
                << "closing the page closes the chat's connection";
        }
        MeetingRealtimeE2eFixture::TearDown();
        // Reverse order of building: each layer was handed the one below it by reference, so the
        // upper one goes first.
        m_repository.reset();
        m_source.reset();
        m_service.reset();
        m_uploads.reset();
    }

    backend::ChatUploads &uploads() { return *m_uploads; }
    // The messages as the server keeps them, read without going through the client, so a test can
    // compare the two sides.
    std::vector<Json> stored() { return server().chats().messages(m_chatId); }

    // The page's chat holder; fails when the page has none.
    chat::ChatBlocNew &chatHolder()
    {
        const auto made = m_chat.lock();
        if (!made)
            throw std::runtime_error("the meeting page made no chat holder");
        // The local shared pointer ends here, so the reference is good only as long as the page
        // keeps its holder.
        return *made;
    }
    // Locks the weak pointer again on each poll, so a test may start waiting before the page has
    // made its holder: a missing holder counts as "not yet", where chatHolder() would throw. Gives
    // false on timeout.
    bool waitChat(const std::function<bool(const RoomChatState &)> &done)
    {
        return QTest::qWaitFor(
            [&] {
                const auto made = m_chat.lock();
                return made && done(made->state());
            },
            kStateWaitMs);
    }
    // The same for the phone's chat holder.
    bool waitKitChat(const std::function<bool(const models::ChatBlocState &)> &done)
    {
        return QTest::qWaitFor(
            [&] {
                const auto made = m_kitChat.lock();
                return made && done(made->state());
            },
            kStateWaitMs);
    }
    bool waitConnected()
    {
        return waitChat([](const RoomChatState &s) {
            return s.connectionStatus == ChatConnectionStatus::connected;
        });
    }
    [[nodiscard]] chat::MeetingChatPanel *panel() const
    {
        return find<chat::MeetingChatPanel>(u"meetingChatPanel"_s);
    }
    // Needs a page that holds the panel; openChat() checks that before the tests get here.
    [[nodiscard]] chat::ChatMessageList *list() const { return panel()->list(); }
    [[nodiscard]] QPlainTextEdit *input() const
    {
        return childNamed<QPlainTextEdit>(panel(), u"chatInput"_s);
    }
    // The keyboard in the chat's input, as a person's click puts it: the page reads keys by
    // the application's focus (Space is the microphone's elsewhere).
    void focusInput()
    {
        // A widget in an inactive window does not become the application's focus widget, so the
        // window is activated first; that may take some turns of the event loop, hence the wait
        // below.
        window().activateWindow();
        input()->setFocus();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == input(); }, kStateWaitMs));
    }
    // Opens the chat from the bottom bar and waits until its panel is shown.
    void openChat()
    {
        // A fatal assertion in a helper ends the helper, not the test, so callers wrap such
        // helpers in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(panel(), nullptr) << "the page holds the meeting chat";
        click(find(u"chatButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->isVisible(); }, kStateWaitMs));
    }
    // The chat requests of that type our user published, oldest first (their payloads).
    std::vector<Json> published(const std::string &type)
    {
        std::vector<Json> found;
        // The log also holds what peers sent. A peer signed in as Bob is counted here too, so a
        // test that uses one has to subtract its requests. `data` is checked before it is read
        // because a const Json must not be indexed by an absent key.
        for (const auto &command : server().commandsOf("publish"))
            if (command.user == seed::bobId && command.body.contains("data") &&
                command.body["data"].value("type", "") == type)
                found.push_back(command.body["data"]["payload"]);
        return found;
    }
    int commandsOfBob(const std::string &method)
    {
        int count = 0;
        for (const auto &command : server().commandsOf(method))
            count += command.user == seed::bobId ? 1 : 0;
        return count;
    }

    // Another member of the chat, connected and subscribed to its channel.
    RealtimeNodePeer &member(const char *user)
    {
        // This overload hides the base class's `member`, so the base has to be named.
        return MeetingRealtimeE2eFixture::member(user, m_channel);
    }
    // Tells whether the server accepted the message; a refusal gives false and leaves its code in
    // the peer's lastErrorCode(). It does not wait for the page to receive anything.
    bool say(RealtimeNodePeer &peer, const QString &text)
    {
        return peer
            .call(u"publish"_s,
                  {{u"channel"_s, m_channel},
                   {u"data"_s, chatRequest(u"sendMessageRequest"_s,
                                           {{u"repliedMessageId"_s, QJsonValue::Null},
                                            {u"textPayload"_s, QJsonObject{{u"text"_s, text}}},
                                            {u"attachments"_s, QJsonArray{}}})}})
            .has_value();
    }
    // Meant for failure messages. It reads the holder's state, not the drawn rows: messages "hi"
    // and "yes" come out as "hi", "yes" with their quotes.
    std::string shownTexts()
    {
        QStringList texts;
        for (const MessageEntity &m : chatHolder().state().messages)
            texts << u"\""_s + m.text + u"\""_s;
        return texts.join(u", "_s).toStdString();
    }
    // Finds the first message with exactly this text, or null. The pointer leads into the holder's
    // current messages, so copy what is needed before events run again.
    const MessageEntity *messageWithText(const QString &text)
    {
        for (const MessageEntity &m : chatHolder().state().messages)
            if (m.text == text)
                return &m;
        return nullptr;
    }
    // The panel draws the holder's states on the turn after they come.
    void waitForRow(int id)
    {
        // The rectangle stays empty until the list has laid the row out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list()->rowRect(id).isEmpty(); }, kStateWaitMs))
            << "row " << id << " shown";
    }
    // Clicks a part of a shown message's row.
    void clickRowPart(int id, QRect chat::ChatRowGeometry::*part)
    {
        ASSERT_NO_FATAL_FAILURE(waitForRow(id));
        // `part` is a pointer to a member of the geometry, so one helper serves the bubble, the
        // quote and the menu button alike.
        const QRect rect = list()->geometryOf(id).*part;
        // An empty rectangle means there is nothing of that part to click on this row.
        ASSERT_FALSE(rect.isEmpty()) << "row " << id;
        // Part rectangles are relative to their row. A 20x20 part at (10, 5) in a row whose top
        // left is (0, 300) is clicked at (19, 314) of the viewport. Nothing is scrolled here, so
        // the row must already be in view.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          rect.translated(list()->rowRect(id).topLeft()).center());
    }
    // Opens the actions menu of a message and picks one of its rows.
    void pickFromMenu(int id, const QString &row)
    {
        ASSERT_NO_FATAL_FAILURE(waitForRow(id));
        list()->scrollToMessage(id);
        // A position read in the middle of a scroll would be stale by the time of the click. The
        // whole row must fit into the viewport for this wait to end.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !list()->scrollsItself() &&
                       list()->viewport()->rect().contains(list()->rowRect(id));
            },
            kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &chat::ChatRowGeometry::more));
        ASSERT_TRUE(panel()->openMenu()) << "the menu opens";
        // Brings the menu to its final state, so the click below does not race its opening
        // animation.
        panel()->openMenu()->finishAnimations();
        QTest::mouseClick(childNamed<QWidget>(panel()->openMenu(), row), Qt::LeftButton);
    }
    // Opens the menu, collects the object names that begin with "menu_" and closes it again, so
    // pickFromMenu() can follow. Gives an empty list when no menu opens. The row must be in view
    // already.
    [[nodiscard]] QStringList menuRows(int id)
    {
        QStringList rows;
        clickRowPart(id, &chat::ChatRowGeometry::more);
        if (!panel()->openMenu())
            return rows;
        for (auto *row : panel()->openMenu()->findChildren<QWidget *>())
            if (row->objectName().startsWith(u"menu_"_s))
                rows << row->objectName();
        panel()->openMenu()->close();
        return rows;
    }
    void sendTyped(const QString &text)
    {
        focusInput();
        // Typing replaces the selection, so an earlier draft or the text put there for editing
        // does not mix with the new text.
        input()->selectAll();
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Sends and waits until the message is back and the holder has emptied the input.
    void send(const QString &text)
    {
        // The text is matched exactly as typed. One that is trimmed on the way, such as " hi ",
        // would never be found; use sendTyped() for it. A text already in the chat satisfies the
        // first condition at once.
        sendTyped(text);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return messageWithText(text) != nullptr && input()->toPlainText().isEmpty(); },
            kStateWaitMs))
            << text.toStdString() << " among " << shownTexts();
    }

    // Zero until SetUp has read it from the backend.
    int m_chatId = 0;
    QString m_channel;
    QTemporaryDir m_home; // the Downloads folder sits inside, nothing else does
    std::shared_ptr<platform::FileDownloads> m_downloads; // trusting the backend's CA
    FakeFileRevealer m_revealer;
    // Shared with the page's chat holder, so a test can prepare the next pick after the page is
    // made.
    std::shared_ptr<FakeFilePicker> m_picker = std::make_shared<FakeFilePicker>();
    protocol::InMemoryEventLogSink m_chatLog; // the chat repository's records

private:
    // Declared in building order: C++ destroys members in reverse, so the upper layers would go
    // first even without the resets in TearDown.
    std::unique_ptr<backend::ChatUploads> m_uploads;
    std::unique_ptr<chat::ChatCentrifugeServiceImpl> m_service;
    std::unique_ptr<chat::ChatRemoteSource> m_source;
    std::unique_ptr<chat::ChatRepository> m_repository;

protected:
    // Weak, so that the fixture does not keep a holder alive after its page has let it go.
    std::weak_ptr<chat::ChatBlocNew> m_chat;
    std::weak_ptr<chat::ChatBloc> m_kitChat; // the page's, under the handset flag
};

} // namespace kelvara::testing
