// The meeting chat's attachments end to end: picked, checked, uploaded to the local backend,
// sent over the real-time channel, cancelled, and downloaded into the Downloads folder.
#include "features/chat/chat_stack_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>

namespace kelvara::chat {
namespace {

namespace fx = models::room_chat_effect;
using models::MessageAttachmentEntity;
using models::MessageAttachmentType;

// Adds a folder of picked files under the temporary home, plus helpers that create files, pick
// them, and read back the last message, effect or upload failure. The tests drive the bloc with
// events and then look at three places: its state, the effects it emitted, and what the backend
// recorded.
class ChatAttachmentsTest : public ChatStackFixture {
protected:
    void SetUp() override
    {
        ChatStackFixture::SetUp();
        // QFile doesn't create missing folders, so fileOf() and pngOf() rely on this one. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(QDir().mkpath(pickedDir()));
    }

    QString pickedDir() const { return QDir(m_home.path()).filePath(u"picked"_s); }
    QString downloadsDir() const { return m_downloads->folder(); }

    // A picked file of `bytes` bytes (sparse beyond the first few, so large ones cost nothing).
    QString fileOf(const QString &name, qint64 bytes)
    {
        QString path = QDir(pickedDir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The header is 9 bytes and is cut to the requested size first; resize() then stretches
        // the file to the exact length. For 2048 bytes, 9 are written and the rest is a hole that
        // reads as zeros. The helper returns a value, so it has to use EXPECT, because ASSERT
        // compiles only in void functions.
        file.write(QByteArray("%PDF-1.4\n").left(bytes));
        EXPECT_TRUE(file.resize(bytes));
        return path;
    }
    QString pngOf(const QString &name)
    {
        // The size is deliberately not square: the upload test expects width 8 and height 6, so
        // swapped sides would show up.
        QImage image(8, 6, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QString path = QDir(pickedDir()).filePath(name);
        // The format is given explicitly, so the content is PNG whatever the case of the extension
        // in the name.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Picks through the picker on screen, as the clip does.
    void pick(const QString &path)
    {
        // The picker must be on screen before it is answered. The last wait compares the path, so
        // an attachment left from an earlier pick can't satisfy it. A failed ASSERT only leaves
        // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        bloc().add(ev::PickAttachment{});
        ASSERT_TRUE(waitUntil([&] { return m_picker->isShown(); }));
        m_picker->answer(QStringList{path});
        ASSERT_TRUE(waitFor([&](const RoomChatState &s) {
            return s.attachment && s.attachment->file && s.attachment->file->path == path;
        }));
    }

    // Null while the chat is empty. The pointer goes into the bloc's current state, so use it
    // before adding another event.
    const MessageEntity *lastMessage() const
    {
        return m_bloc->state().messages.isEmpty() ? nullptr : &m_bloc->state().messages.last();
    }

    // Searches from the newest effect backwards and skips other kinds, so null means that no such
    // effect has come since m_effects was last cleared. The pointer goes into m_effects and must
    // not be kept while more effects arrive.
    template <class Effect> const Effect *lastEffect() const
    {
        for (auto it = m_effects.rbegin(); it != m_effects.rend(); ++it)
            if (const auto *e = std::get_if<Effect>(&*it))
                return e;
        return nullptr;
    }

    static bool uploadFailed(const RoomChatState &s)
    {
        return std::holds_alternative<RequestFailure>(s.uploadAttachmentStatus);
    }
    // Empty when the upload has not failed, and also when it failed without a reason. The tests
    // dereference the result, so they first wait for uploadFailed().
    static std::optional<Failure> uploadFailure(const RoomChatState &s)
    {
        const auto *failed = std::get_if<RequestFailure>(&s.uploadAttachmentStatus);
        return failed ? failed->failure : std::nullopt;
    }
};

// Runs the cases one after another in a single connected chat, so messages, uploads and log
// entries pile up. Every count is therefore compared with a value taken at the start of the case:
// the third case, for example, begins with two uploads already recorded.
TEST_F(ChatAttachmentsTest, PickedFilesGoUpToTheirEndpointAndTravelWithoutText)
{
    connect();
    enum class Outcome { sent, uploadFails, blocked };
    // Endpoint and check matter only to cases that are sent; arrange runs before the pick and does
    // nothing by default.
    struct Case {
        const char *name;
        std::function<QString()> file;
        Outcome outcome;
        std::function<void()> arrange = [] {};
        std::string endpoint = "file";
        std::function<void(const MessageAttachmentEntity &, const backend::ChatUploads::Upload &)>
            check = [](const auto &, const auto &) {};
    };
    // The files are made by lambdas, when their case runs. Both size-limit cases use the name
    // big.pdf, so creating them up front would leave just the last one, a byte too large, for
    // both.
    const std::vector<Case> cases = {
        {"a PNG goes to chat-image as JPEG with its size", [&] { return pngOf(u"photo.PNG"_s); },
         Outcome::sent, [] {}, "chat-image",
         [](const MessageAttachmentEntity &a, const backend::ChatUploads::Upload &up) {
             // The picked file is a PNG, yet the upload must arrive as JPEG with the pixel size
             // unchanged.
             EXPECT_EQ(a.type, MessageAttachmentType::image);
             EXPECT_EQ(a.width, 8);
             EXPECT_EQ(a.height, 6);
             EXPECT_EQ(up.contentType, "image/jpeg");
         }},
        {"Report.PDF is a file and keeps its extension's case",
         [&] { return fileOf(u"Report.PDF"_s, 2048); }, Outcome::sent, [] {}, "file",
         [](const MessageAttachmentEntity &a, const backend::ChatUploads::Upload &up) {
             EXPECT_EQ(a.type, MessageAttachmentType::file);
             EXPECT_EQ(a.name, u"Report.PDF"_s);
             EXPECT_EQ(a.extension, u"PDF"_s);
             EXPECT_EQ(a.size, 2048);
             EXPECT_TRUE(up.fileName.ends_with(".PDF")) << up.fileName;
             EXPECT_EQ(up.size, 2048U);
         }},
        {"exactly 100 MB is sent", [&] { return fileOf(u"big.pdf"_s, kMaxAttachmentBytes); },
         Outcome::sent, [] {}, "file",
         [](const MessageAttachmentEntity &a, const backend::ChatUploads::Upload &up) {
             // The limit is inclusive: a file of kMaxAttachmentBytes passes, and the next case
             // adds a single byte to cross it.
             EXPECT_EQ(a.size, int(kMaxAttachmentBytes));
             EXPECT_EQ(up.size, std::size_t(kMaxAttachmentBytes));
         }},
        {"one byte more is blocked", [&] { return fileOf(u"big.pdf"_s, kMaxAttachmentBytes + 1); },
         Outcome::blocked},
        {"an upload answering 500", [&] { return fileOf(u"plan.docx"_s, 100); },
         Outcome::uploadFails, [&] { uploads().setFailing(true); }},
        {"an upload answering without url", [&] { return pngOf(u"photo.png"_s); },
         Outcome::uploadFails, [&] { uploads().setAnsweringWithoutUrl(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before arrange and the pick, so anything the case causes counts as a change.
        const std::size_t uploadsBefore = uploads().uploads().size();
        const std::size_t storedBefore = stored().size();
        const qsizetype logBefore = m_log.entries().size();
        c.arrange();
        ASSERT_NO_FATAL_FAILURE(pick(c.file()));
        bloc().add(ev::SendMessage{u"   "_s}); // blanks only: the attachment is the message
        switch (c.outcome) {
        case Outcome::sent: {
            // Waits for both the new message and the emptied attachment, so the checks below see a
            // finished send. The stored count can stand in for the message count because the chat
            // starts empty and both grow together.
            ASSERT_TRUE(waitFor([&](const RoomChatState &s) {
                return s.messages.size() == qsizetype(storedBefore) + 1 && !s.attachment;
            }));
            ASSERT_EQ(uploads().uploads().size(), uploadsBefore + 1);
            // A copy, taken after the ASSERT above has shown that the list is not empty.
            const auto up = uploads().uploads().back();
            EXPECT_EQ(up.endpoint, c.endpoint);
            EXPECT_EQ(up.requestId, seed::freeRoom);
            const MessageEntity &m = *lastMessage();
            EXPECT_TRUE(m.text.isEmpty());
            ASSERT_TRUE(m.attachment);
            // The message must carry the very address the backend returned for this upload.
            EXPECT_EQ(m.attachment->uri, QString::fromStdString(up.url));
            c.check(*m.attachment, up);
            ASSERT_EQ(m_log.entries().size(), logBefore + 1);
            EXPECT_EQ(m_log.entries().back().type, protocol::LogType::info);
            break;
        }
        case Outcome::uploadFails: {
            ASSERT_TRUE(waitFor(uploadFailed));
            // Both failing cases, the 500 answer and the answer without an address, must end in
            // the same kind of failure.
            EXPECT_TRUE(uploadFailure(bloc().state())->is<UploadFileFailure>());
            EXPECT_TRUE(bloc().state().attachment) << "kept for another try";
            ASSERT_EQ(m_log.entries().size(), logBefore + 1);
            EXPECT_EQ(m_log.entries().back().type, protocol::LogType::error);
            EXPECT_TRUE(m_log.entries().back().description.startsWith(u"Failed to upload "_s));
            break;
        }
        case Outcome::blocked: {
            // Read without a wait: the failure has to be in the state by the time the send event
            // has been added.
            ASSERT_TRUE(bloc().state().failure);
            EXPECT_TRUE(bloc().state().failure->is<FileTooLargeFailure>());
            EXPECT_EQ(failureMessage(*bloc().state().failure, Language::en),
                      u"The allowed file size is up to 100 MB"_s);
            // Removing it clears the failure; a text then goes alone.
            bloc().add(ev::SetAttachment{});
            ASSERT_TRUE(waitFor([](const RoomChatState &s) { return !s.failure; }));
            bloc().add(ev::SendMessage{u"after"_s});
            ASSERT_TRUE(waitFor([&](const RoomChatState &s) {
                return s.messages.size() == qsizetype(storedBefore) + 1;
            }));
            EXPECT_EQ(lastMessage()->text, u"after"_s);
            EXPECT_FALSE(lastMessage()->attachment);
            // Still the count from before the case, so neither the blocked file nor the text that
            // followed caused an upload.
            EXPECT_EQ(uploads().uploads().size(), uploadsBefore) << "nothing went up";
            break;
        }
        }
        // Limited to failed uploads because the other two outcomes do store a message; the blocked
        // case sends its "after" text.
        if (c.outcome == Outcome::uploadFails) {
            EXPECT_EQ(stored().size(), storedBefore) << "nothing was sent";
        }
        // Failing cases leave a backend switch on and the attachment in place. Both are undone
        // here so that the next case starts clean.
        uploads().setFailing(false);
        uploads().setAnsweringWithoutUrl(false);
        bloc().add(ev::SetAttachment{});
        ASSERT_TRUE(waitFor([](const RoomChatState &s) { return !s.attachment; }));
    }
}

TEST_F(ChatAttachmentsTest, TheLatestPickWinsAndACancelledPickChangesNothing)
{
    connect();
    bloc().add(ev::PickAttachment{});
    ASSERT_TRUE(waitUntil([&] { return m_picker->isShown(); }));
    // An answer of nullopt stands for a picker closed without a choice.
    m_picker->answer(std::nullopt);
    EXPECT_FALSE(bloc().state().attachment);
    EXPECT_EQ(m_picker->requests.at(0).extensions, chatAttachmentKinds());

    // A second pick closes the first picker, whose answer is dropped.
    bloc().add(ev::PickAttachment{});
    ASSERT_TRUE(waitUntil([&] { return m_picker->isShown(); }));
    bloc().add(ev::PickAttachment{});
    // Three requests in total: the cancelled one and the two made here. It is checked without a
    // wait, so the second pick must open its picker at once.
    ASSERT_EQ(m_picker->requests.size(), 3U);
    m_picker->answer(QStringList{fileOf(u"second.xlsx"_s, 20)});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.attachment.has_value(); }));
    EXPECT_EQ(bloc().state().attachment->name, u"second.xlsx"_s);
    EXPECT_TRUE(lastEffect<fx::RequestInputFocus>());
}

TEST_F(ChatAttachmentsTest, ACancelledUploadSendsNothingKeepsTheAttachmentAndALaterSendGoes)
{
    connect();
    ASSERT_NO_FATAL_FAILURE(pick(fileOf(u"slides.pptx"_s, 4096)));
    // Holding has to be on before the send. Waiting for held() to reach 1 then proves that the
    // upload is really under way when it is cancelled.
    uploads().setHolding(true);
    bloc().add(ev::SendMessage{u"with slides"_s});
    ASSERT_TRUE(waitUntil([&] { return uploads().held() == 1; }));
    EXPECT_TRUE(std::holds_alternative<RequestLoading>(bloc().state().uploadAttachmentStatus));
    bloc().add(ev::CancelFileUpload{});
    ASSERT_TRUE(waitFor(uploadFailed));
    // A cancelled upload is reported as a failed request too; the reason inside is what tells it
    // from a real error.
    EXPECT_TRUE(uploadFailure(bloc().state())->is<CancelledFailure>());
    EXPECT_TRUE(bloc().state().attachment);
    EXPECT_FALSE(lastEffect<fx::ResetTextField>()) << "the text stays";
    // Released before the second send, which would otherwise be held as well and never finish.
    uploads().setHolding(false);

    // Cancelling with nothing under way changes nothing; the next send uploads again.
    const RoomChatState before = bloc().state();
    bloc().add(ev::CancelFileUpload{});
    EXPECT_EQ(bloc().state(), before);
    bloc().add(ev::SendMessage{u"with slides"_s});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
    // One message after two sends: the cancelled one left nothing on the server.
    EXPECT_EQ(stored().size(), 1U);
    ASSERT_TRUE(lastMessage()->attachment);
    EXPECT_EQ(lastMessage()->attachment->name, u"slides.pptx"_s);
}

// Covers a send whose upload succeeds but whose publish is refused. Text, reply and attachment
// must survive, and the retry must reuse the finished upload.
TEST_F(ChatAttachmentsTest, ARefusedPublishKeepsTextReplyAndTheUploadedAttachment)
{
    server().chats().seedMessages(m_chat, 1, seed::bobId);
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
    bloc().add(ev::SetRepliedMessage{bloc().state().messages.at(0)});
    ASSERT_NO_FATAL_FAILURE(pick(pngOf(u"answer.png"_s)));
    server().setPublishRefusal(103);
    bloc().add(ev::SendMessage{u"see this"_s});
    // The failure arrives as an effect and not in the state, so this polls m_effects through
    // waitUntil.
    ASSERT_TRUE(waitUntil([&] { return lastEffect<fx::ShowFailure>() != nullptr; }));
    EXPECT_TRUE(lastEffect<fx::ShowFailure>()->failure.is<SendMessageFailure>());
    EXPECT_FALSE(lastEffect<fx::ResetTextField>());
    const RoomChatState &s = bloc().state();
    EXPECT_TRUE(s.repliedMessage);
    ASSERT_TRUE(s.attachment);
    EXPECT_FALSE(s.attachment->uri.isEmpty()) << "the upload is kept";
    // The one stored message is the seeded one that is being replied to.
    EXPECT_EQ(stored().size(), 1U);

    // Zero lifts the refusal, so the same text can be sent again.
    server().setPublishRefusal(0);
    bloc().add(ev::SendMessage{u"see this"_s});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 2; }));
    // The count stays at 1 over both sends: the retry takes the address already kept in the
    // attachment.
    EXPECT_EQ(uploads().uploads().size(), 1U) << "not uploaded twice";
    EXPECT_EQ(lastMessage()->text, u"see this"_s);
    ASSERT_TRUE(lastMessage()->repliedMessage);
}

TEST_F(ChatAttachmentsTest, AnEditKeepsEveryAttachmentOfTheMessageWithTheirIds)
{
    server().chats().seedMessages(m_chat, 1, seed::aliceId);
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
    // As another client sent it: two attachments, the panel shows the first.
    const auto attachment = [](qint64 id, MessageAttachmentType type, const QString &name) {
        MessageAttachmentEntity a;
        a.id = id;
        a.type = type;
        a.uri = u"http://127.0.0.1/"_s + name;
        a.name = name;
        return a;
    };
    // The attachments are added to a local copy and reach the bloc through the editing event; the
    // seeded message on the server is not touched.
    MessageEntity own = bloc().state().messages.at(0);
    // The ids don't fit in 32 bits, so they come back intact only if they are carried as 64-bit
    // numbers all the way into the JSON.
    own.attachment = attachment(1700000000001, MessageAttachmentType::file, u"a.pdf"_s);
    own.laterAttachments = {attachment(1700000000002, MessageAttachmentType::image, u"b.png"_s)};
    bloc().add(ev::SetEditingMessage{own});
    bloc().add(ev::SendMessage{u"edited"_s});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return !s.editingMessage; }));
    std::vector<nlohmann::json> updates;
    // Looks at what was actually published. Other publishes are skipped by their type, and one
    // without a type reads as an empty string.
    for (const auto &command : server().commandsOf("publish"))
        if (command.body["data"].value("type", "") == "updateMessageRequest")
            updates.push_back(command.body["data"]["payload"]["attachments"]);
    ASSERT_EQ(updates.size(), 1U);
    ASSERT_EQ(updates[0].size(), 2U);
    // The order counts as well: the attachment shown first stays first, and the later one follows
    // it.
    EXPECT_EQ(updates[0][0]["id"], 1700000000001LL);
    EXPECT_EQ(updates[0][1]["id"], 1700000000002LL);
}

TEST_F(ChatAttachmentsTest, DownloadsLandInsideTheDownloadsFolderUnderSafeNamesAndAreShown)
{
    // One stored file on the server that every case fetches.
    ASSERT_NO_FATAL_FAILURE(pick(fileOf(u"scan.pdf"_s, 64)));
    connect();
    bloc().add(ev::SendMessage{});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
    // A copy kept as a template. Every case changes its attachment's name, extension and address,
    // while the message stays the one at index 0, where the download status is watched.
    const MessageEntity sent = bloc().state().messages.at(0);
    ASSERT_TRUE(sent.attachment);
    const QString url = sent.attachment->uri;
    // Same server, but a path with no file behind it, so the request is made and answered as not
    // found.
    QUrl missing(url);
    missing.setPath(u"/upload/chat-files/999-gone.pdf"_s);

    struct Case {
        const char *name;
        QString attachmentName;
        QString extension;
        QString uri;
        QString written; // the file's name in the folder; empty when nothing is written
        // This field, not an empty name above, decides whether a case must fail. The 300-byte name
        // leaves the written name empty and still expects a file, whose name is checked for length
        // only.
        std::optional<Failure> notice = std::nullopt;
    };
    // The order matters because the folder fills up as the cases run. The first writes scan.pdf;
    // the second asks for scan.pdf, finds it taken and gets "scan (1).pdf".
    const std::vector<Case> cases = {
        {"a name gets its extension", u"scan"_s, u"pdf"_s, url, u"scan.pdf"_s},
        {"an existing name is numbered", u"scan.pdf"_s, u"pdf"_s, url, u"scan (1).pdf"_s},
        {"folder parts are dropped", u"../../x"_s, u"pdf"_s, url, u"x.pdf"_s},
        {"windows folder parts too", u"..\\..\\y.pdf"_s, u"pdf"_s, url, u"y.pdf"_s},
        {"a device name", u"CON"_s, u"pdf"_s, url, u"_CON.pdf"_s},
        {"a colon", u"a:b"_s, u"pdf"_s, url, u"a_b.pdf"_s},
        {"a trailing dot", u"notes."_s, {}, url, u"notes"_s},
        {"a name of 300 bytes", QString(300, u'n'), u"pdf"_s, url, {}},
        {"script address",
         u"s"_s,
         u"pdf"_s,
         u"javascript:alert(1)"_s,
         {},
         Failure(UnsupportedAddressFailure{})},
        {"local file address",
         u"f"_s,
         u"pdf"_s,
         u"file:///etc/passwd"_s,
         {},
         Failure(UnsupportedAddressFailure{})},
        {"UNC path",
         u"u"_s,
         u"pdf"_s,
         u"\\\\server\\share\\x.pdf"_s,
         {},
         Failure(UnsupportedAddressFailure{})},
        {"missing on the server",
         u"gone"_s,
         u"pdf"_s,
         missing.toString(),
         {},
         Failure(NotFoundFailure{})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageEntity message = sent;
        message.attachment->name = c.attachmentName;
        message.attachment->extension = c.extension;
        message.attachment->uri = c.uri;
        // Cleared so that a failure found below belongs to this case and not to the one before.
        m_effects.clear();
        const qsizetype revealed = m_revealer.revealed.size();
        const QStringList before = QDir(downloadsDir()).entryList(QDir::Files);
        bloc().add(ev::DownloadFile{message});
        if (QUrl(c.uri).scheme().startsWith(u"http"_s)) { // a refused one settles at once
            // Checked before any wait, because the status returns to initial once the download
            // ends. It also shows that the wait below is not met by a download that never started.
            EXPECT_EQ(bloc().state().messages.at(0).attachment->downloadStatus,
                      models::AttachmentDownloadStatus::loading);
        }
        ASSERT_TRUE(waitFor([](const RoomChatState &s) {
            return s.messages.at(0).attachment->downloadStatus ==
                   models::AttachmentDownloadStatus::initial;
        }));
        const QStringList after = QDir(downloadsDir()).entryList(QDir::Files);
        if (c.notice) {
            EXPECT_EQ(after, before) << "no file, no part left";
            EXPECT_EQ(m_revealer.revealed.size(), revealed);
            const auto *shown = lastEffect<fx::ShowFailure>();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->failure, *c.notice);
            continue;
        }
        // Exactly one file more, so an existing file was not overwritten and no partial file
        // stayed behind.
        ASSERT_EQ(after.size(), before.size() + 1);
        ASSERT_EQ(m_revealer.revealed.size(), revealed + 1) << "the file is shown";
        const QFileInfo shown(m_revealer.revealed.last());
        // The parent folder must be the downloads folder itself, which a name such as "../../x"
        // would break if its folder parts were followed.
        EXPECT_EQ(shown.absolutePath(), QDir(downloadsDir()).absolutePath());
        if (!c.written.isEmpty()) {
            EXPECT_EQ(shown.fileName(), c.written);
        }
        // Counted in UTF-8 bytes, not characters. The 300-byte name with ".pdf" would come to 304
        // and has to be shortened.
        EXPECT_LE(shown.fileName().toUtf8().size(), 255);
        QFile file(shown.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // 64 is the size of the file sent at the start, so the whole content arrived.
        EXPECT_EQ(file.size(), 64);
    }
    // Nothing was written anywhere but the Downloads folder and the picked files.
    QStringList outside;
    // Hidden files are included so that a stray dot file is found too. The parent folders are
    // compared exactly, so a file in a subfolder of the downloads folder also counts as outside.
    QDirIterator all(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        if (QFileInfo(path).absolutePath() != QDir(downloadsDir()).absolutePath() &&
            QFileInfo(path).absolutePath() != QDir(pickedDir()).absolutePath())
            outside << path;
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u", "_s).toStdString();
}

// Checks the naming function alone, without the bloc or a server; numbering and length limits are
// covered by the download test above.
TEST(ChatDownloadName, TakesTheNameWithItsExtensionAndOnlyItsLastPart)
{
    const auto nameOf = [](std::optional<QString> name, std::optional<QString> extension) {
        MessageEntity m;
        m.attachment = MessageAttachmentEntity{};
        m.attachment->name = std::move(name);
        m.attachment->extension = std::move(extension);
        return downloadFileName(m);
    };
    EXPECT_EQ(nameOf(u"scan"_s, u"pdf"_s), u"scan.pdf"_s);
    // An extension that the name already ends with is not added twice.
    EXPECT_EQ(nameOf(u"scan.pdf"_s, u"pdf"_s), u"scan.pdf"_s);
    EXPECT_EQ(nameOf(std::nullopt, u"pdf"_s), u"file.pdf"_s);
    // Both kinds of slash separate folders: "a/b\..\c" is cut down to its last part, "c".
    EXPECT_EQ(nameOf(u"a/b\\..\\c"_s, {}), u"c"_s);
    // Here the last part is "..", which can't name a file, so the default name is used. A message
    // without an attachment gets the same default.
    EXPECT_EQ(nameOf(u"x/.."_s, {}), u"file"_s);
    EXPECT_EQ(downloadFileName(MessageEntity{}), u"file"_s);
}

} // namespace
} // namespace kelvara::chat
