// Attachments of the meeting chat on the composed page: picked through the clip, uploaded to
// the local backend, sent on the channel, kept when something fails, and downloaded from a row.
#include "features/meeting_screen/e2e/meeting_chat_e2e_fixture.h"

#include "base/failures/failure.h"
#include "core/holders/notification_bloc.h"
#include "support/busy_wait.h"
#include "ui_kit/controls/kit_label.h"

#include <QFileInfo>
#include <QImage>

namespace kelvara::testing {
namespace {

// Keeps a running record of alert titles in m_told, because an alert may have left the screen by
// the time a test looks. Tests that compare the record exactly empty it with dismissAlerts()
// before each case. Helpers that assert are called through ASSERT_NO_FATAL_FAILURE, since a fatal
// failure returns only from the helper itself.
class MeetingChatAttachmentsE2eTest : public MeetingChatE2eFixture {
protected:
    void SetUp() override
    {
        // The base sets up what the watch below uses. A fatal failure there returns only from the
        // base's SetUp, hence the check before going on.
        MeetingChatE2eFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Every alert as it is added: they leave by themselves after a while.
        notifications->watch(&m_context, [this](const core::NotificationState &s) {
            // A longer list means that the last alert is new. Going from 1 alert to 2 records the
            // second title; going from 2 to 1 records nothing but lowers the count, so that the
            // next alert is noticed again.
            if (s.alerts.size() > m_alertsShown)
                m_told << s.alerts.back().title;
            m_alertsShown = s.alerts.size();
        });
    }

    void joinWithChatOpen()
    {
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(waitConnected());
        ASSERT_NO_FATAL_FAILURE(openChat());
    }
    bool has(const QString &name) const { return panel()->findChild<QWidget *>(name) != nullptr; }
    void clickInPanel(const QString &name) { click(childNamed<QWidget>(panel(), name)); }

    // A file of that length in the home folder (sparse: a big one costs no disk).
    QString picked(const QString &name, qint64 length)
    {
        QString path = QDir(m_home.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // At most 64 bytes are really written, and resize() stretches the file to the full length:
        // 2048 gives 64 letters and then a gap. The file is closed when the function returns,
        // before the caller uses the path.
        file.write(QByteArray(int(std::min<qint64>(length, 64)), 'k'));
        EXPECT_TRUE(file.resize(length));
        return path;
    }
    QString pickedPng(const QString &name)
    {
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QString path = QDir(m_home.path()).filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Through the clip and the picker it opens.
    void attach(const QString &path)
    {
        clickInPanel(u"attachButton"_s);
        // The picker opens from the event loop, so it can be answered only once it is shown. The
        // final wait compares the bare file name, not the path.
        ASSERT_TRUE(waitSpinning([&] { return m_picker->isShown(); }));
        m_picker->answer(QStringList{path});
        const QString name = QFileInfo(path).fileName();
        ASSERT_TRUE(waitChat(
            [&](const RoomChatState &s) { return s.attachment && s.attachment->name == name; }));
    }
    // The holder let the sent attachment go and the composer has drawn that: the clip works.
    void waitComposerEmptied()
    {
        // The state empties first and the widgets follow when the composer redraws. Waiting for
        // the state alone could let the next attach() click into the old composer.
        ASSERT_TRUE(waitChat([](const RoomChatState &s) { return !s.attachment; }));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !has(u"uploadProgress"_s) && !has(u"filePreview"_s) &&
                       !has(u"imagePreview"_s);
            },
            kStateWaitMs));
    }
    // Removes the alerts on screen, as their close buttons do: an equal one is shown again.
    void dismissAlerts()
    {
        for (const core::InAppNotification &alert : notifications->state().alerts)
            notifications->add(core::RemoveAlert{alert});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return notifications->state().alerts.isEmpty(); }, kStateWaitMs));
        // Cleared last, once the alerts are gone. Removals add no titles, so the record then
        // starts empty.
        m_told.clear();
    }
    // The list at rest: what a send brought into view has been scrolled to.
    void waitListSettled()
    {
        // Pending events run first because the scroll may not have begun yet; a list that is about
        // to move would otherwise pass as settled.
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list()->scrollsItself(); }, kStateWaitMs));
    }
    [[nodiscard]] QStringList downloaded() const
    {
        return QDir(m_downloads->folder()).entryList(QDir::Files);
    }
    // What a member's message carries as its attachment on the wire.
    static QJsonObject wireAttachment(const QString &name, const QString &uri)
    {
        // The id, size and extension are fixed whatever file the address leads to; the cases vary
        // the name and the address alone.
        return {{u"id"_s, 7},
                {u"type"_s, u"file"_s},
                {u"uri"_s, uri},
                {u"height"_s, QJsonValue::Null},
                {u"name"_s, name},
                {u"size"_s, 4},
                {u"width"_s, QJsonValue::Null},
                {u"extension"_s, u"pdf"_s}};
    }
    bool sayWithFile(RealtimeNodePeer &peer, const QString &text, const QJsonObject &attachment)
    {
        // Publishes as the given member, past the page's own composer, so a message can carry
        // names and addresses that the picker would not produce. True means that the call got a
        // result.
        return peer
            .call(u"publish"_s,
                  {{u"channel"_s, m_channel},
                   {u"data"_s, chatRequest(u"sendMessageRequest"_s,
                                           {{u"repliedMessageId"_s, QJsonValue::Null},
                                            {u"textPayload"_s, QJsonObject{{u"text"_s, text}}},
                                            {u"attachments"_s, QJsonArray{attachment}}})}})
            .has_value();
    }
    // Clicks the file of a row and waits until the download is over.
    void download(int id)
    {
        ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &chat::ChatRowGeometry::file));
        // Looks for the row's message back at the initial status. That tells nothing of the
        // outcome, so callers go on to wait for the revealed file or for an alert.
        ASSERT_TRUE(waitChat([&](const RoomChatState &s) {
            for (const MessageEntity &m : s.messages)
                if (m.id == id)
                    return m.attachment && m.attachment->downloadStatus ==
                                               models::AttachmentDownloadStatus::initial;
            return false;
        })) << "the download of "
            << id << " ends";
    }
    QStringList fileRecords() const
    {
        QStringList records;
        // Failed attempts are logged under this same event type, and the start of the description
        // tells them apart.
        for (const auto &entry : m_chatLog.entries())
            if (entry.eventType == protocol::LogEventType::fileMessageSent)
                records << entry.description;
        return records;
    }

    QObject m_context;
    QStringList m_told; // the alerts' titles, as they were added
    qsizetype m_alertsShown = 0;
};

TEST_F(MeetingChatAttachmentsE2eTest, APickedFileGoesUpWithTheRoomAsItsRequestAndTheLimitHolds)
{
    struct Case {
        QString name;
        qint64 length; // 0: a PNG picture
        std::string endpoint;
        QString uploadedAs; // how the uploaded name ends
        QString type;
    };
    // A picture goes to its own endpoint and is uploaded as .jpeg, while other files keep their
    // ending, capitals included. The last case has exactly the permitted number of bytes, which
    // shows that the limit itself is still accepted.
    const Case cases[] = {
        {u"photo.png"_s, 0, "chat-image", u".jpeg"_s, u"image"_s},
        {u"Report.PDF"_s, 2048, "file", u".PDF"_s, u"file"_s},
        {u"exact.pdf"_s, chat::kMaxAttachmentBytes, "file", u".pdf"_s, u"file"_s},
    };
    ASSERT_NO_FATAL_FAILURE(joinWithChatOpen());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Counted anew for every case, as the earlier ones have already left messages on the
        // server.
        const std::size_t sent = stored().size();
        ASSERT_NO_FATAL_FAILURE(
            attach(c.length == 0 ? pickedPng(c.name) : picked(c.name, c.length)));
        EXPECT_FALSE(has(u"fileTooLarge"_s));
        clickInPanel(u"sendButton"_s);
        // The message is stored after its upload, so from here on the last upload and the last
        // published request belong to this case.
        ASSERT_TRUE(waitSpinning([&] { return stored().size() == sent + 1; }));
        ASSERT_NO_FATAL_FAILURE(waitComposerEmptied());

        const backend::ChatUploads::Upload upload = uploads().uploads().back();
        EXPECT_EQ(upload.endpoint, c.endpoint);
        EXPECT_EQ(upload.requestId, kRoom);
        EXPECT_TRUE(QString::fromStdString(upload.fileName).endsWith(c.uploadedAs))
            << upload.fileName;
        // The picture's uploaded size is not known beforehand; its length of 0 marks it and skips
        // the check.
        if (c.length > 0) {
            EXPECT_EQ(qint64(upload.size), c.length);
        }
        // The message must point to the address that the upload returned, but keep the user's own
        // name: photo.png still has the extension "png" here, although it was uploaded as .jpeg.
        const Json attachment = published("sendMessageRequest").back()["attachments"][0];
        EXPECT_EQ(attachment["uri"], upload.url);
        EXPECT_EQ(attachment["type"], c.type.toStdString());
        EXPECT_EQ(attachment["name"], c.name.toStdString());
        EXPECT_EQ(attachment["extension"], QFileInfo(c.name).suffix().toStdString());
    }

    // One byte more is refused on the spot: told in the composer, nothing goes up or out.
    const std::size_t sent = stored().size();
    const std::size_t uploaded = uploads().uploads().size();
    // The oversized file does become the composer's attachment, which attach() waits for; the
    // refusal shows beside it and leaves it there until it is removed.
    ASSERT_NO_FATAL_FAILURE(attach(picked(u"huge.pdf"_s, chat::kMaxAttachmentBytes + 1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return has(u"fileTooLarge"_s); }, kStateWaitMs));
    EXPECT_EQ(childNamed<ui::KitLabel>(panel(), u"fileTooLarge"_s)->text(),
              u"The allowed file size is up to 100 MB"_s);
    clickInPanel(u"sendButton"_s);
    clickInPanel(u"removeAttachment"_s);
    // Events are handled in order: once the removal is in, the send was refused before it.
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return !s.attachment && !s.failure; }));
    EXPECT_EQ(uploads().uploads().size(), uploaded);
    EXPECT_EQ(stored().size(), sent);
}

TEST_F(MeetingChatAttachmentsE2eTest, WhatFailsOnTheWayKeepsTheTextTheReplyAndTheFileForAnotherTry)
{
    // The first three faults strike during the upload. The last lets the upload through and
    // refuses the message, so the attachment already has its address when the send fails.
    enum class Fault { cancel, serverError, noUrl, publishRefused };
    struct Case {
        const char *what;
        Fault fault;
        QString notice; // empty: none
        bool uploadedFirst;
    };
    // Expected notices come from failureMessage(), so a change of wording there does not break the
    // cases.
    const QString uploadFailed = failureMessage(Failure(UploadFileFailure{}), Language::en);
    const Case cases[] = {
        {"cancelled", Fault::cancel, {}, false},
        {"500", Fault::serverError, uploadFailed, false},
        {"no url", Fault::noUrl, uploadFailed, false},
        {"publish refused", Fault::publishRefused,
         failureMessage(Failure(SendMessageFailure{}), Language::en), true},
    };
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_TRUE(say(alice, u"Which plan?"_s));
    ASSERT_NO_FATAL_FAILURE(joinWithChatOpen());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));
    // The id of Alice's message, which every case replies to.
    const int question = chatHolder().state().messages[0].id;

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // "500" and "no url" give the same notice, and each case compares the whole record, so
        // nothing may be left over from the case before.
        ASSERT_NO_FATAL_FAILURE(dismissAlerts());
        ASSERT_NO_FATAL_FAILURE(waitListSettled());
        // Each case expects exactly one file record, counted from here.
        m_chatLog.clear();
        const std::size_t sent = stored().size();
        ASSERT_NO_FATAL_FAILURE(pickFromMenu(question, u"menu_reply"_s));
        ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.repliedMessage.has_value(); }));
        focusInput();
        // Typing over the selection makes the text exactly "This one", whatever the input held.
        input()->selectAll();
        QTest::keyClicks(input(), u"This one"_s);
        ASSERT_NO_FATAL_FAILURE(attach(picked(u"Plan.docx"_s, 4096)));

        // All four switches are set in every case, so one fault at most is active and none carries
        // over from the case before. For "500", for example, holding is false, failing is true,
        // the address is given and the refusal is 0.
        uploads().setHolding(c.fault == Fault::cancel);
        uploads().setFailing(c.fault == Fault::serverError);
        uploads().setAnsweringWithoutUrl(c.fault == Fault::noUrl);
        server().setPublishRefusal(c.fault == Fault::publishRefused ? 103 : 0);
        clickInPanel(u"sendButton"_s);
        if (c.fault == Fault::cancel) {
            // The upload must have reached the server and the cancel button must be drawn;
            // clicking earlier would find no button.
            ASSERT_TRUE(
                waitSpinning([&] { return uploads().held() > 0 && has(u"cancelUpload"_s); }));
            clickInPanel(u"cancelUpload"_s);
        }
        // A refused message leaves no failed upload behind, so its alert is the sign to wait for.
        // The other three end with a failed upload status and a retry button; a cancelled one has
        // no alert to wait for.
        if (c.uploadedFirst) {
            ASSERT_TRUE(waitSpinning([&] { return m_told.contains(c.notice); }))
                << m_told.join(u", "_s).toStdString();
        } else {
            ASSERT_TRUE(waitChat([](const RoomChatState &s) {
                return std::holds_alternative<RequestFailure>(s.uploadAttachmentStatus);
            }));
            ASSERT_TRUE(QTest::qWaitFor([&] { return has(u"retryAttachment"_s); }, kStateWaitMs));
        }
        // A message sent in spite of the failure would have arrived by now, so the unchanged count
        // below means something.
        ASSERT_TRUE(caughtUpWithServer());

        const RoomChatState &s = chatHolder().state();
        ASSERT_TRUE(s.attachment);
        EXPECT_EQ(s.attachment->name, u"Plan.docx"_s);
        // The address is empty until an upload succeeds. Where the publish was refused it is kept,
        // which is what lets the next send skip the upload.
        EXPECT_EQ(s.attachment->uri.isEmpty(), !c.uploadedFirst);
        ASSERT_TRUE(s.repliedMessage);
        EXPECT_EQ(s.repliedMessage->id, question);
        EXPECT_EQ(input()->toPlainText(), u"This one"_s);
        EXPECT_EQ(stored().size(), sent) << "nothing was sent";
        EXPECT_EQ(m_told, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
        const QStringList records = fileRecords();
        // One attempt leaves one record. With the publish refused, the record does not speak of a
        // failed upload, because the file did go up.
        ASSERT_EQ(records.size(), 1) << records.join(u"; "_s).toStdString();
        EXPECT_EQ(records[0].startsWith(u"Failed to upload file: "_s), !c.uploadedFirst)
            << records[0].toStdString();

        // The way clear, the next send takes all of it, uploaded once.
        const std::size_t uploaded = uploads().uploads().size();
        uploads().setHolding(false);
        uploads().setFailing(false);
        uploads().setAnsweringWithoutUrl(false);
        server().setPublishRefusal(0);
        clickInPanel(u"sendButton"_s);
        ASSERT_TRUE(waitSpinning([&] { return stored().size() == sent + 1; }));
        ASSERT_NO_FATAL_FAILURE(waitComposerEmptied());
        if (c.uploadedFirst) {
            EXPECT_EQ(uploads().uploads().size(), uploaded) << "not uploaded again";
        }
        const Json last = published("sendMessageRequest").back();
        EXPECT_EQ(last["textPayload"]["text"], "This one");
        EXPECT_EQ(last["repliedMessageId"].get<int>(), question);
        EXPECT_EQ(last["attachments"][0]["name"], "Plan.docx");
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return input()->toPlainText().isEmpty(); }, kStateWaitMs));
    }
}

TEST_F(MeetingChatAttachmentsE2eTest, ADownloadLandsInDownloadsUnderAFreeNameAndIsShown)
{
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(joinWithChatOpen());
    ASSERT_NO_FATAL_FAILURE(attach(picked(u"scan.pdf"_s, 1000)));
    clickInPanel(u"sendButton"_s);
    ASSERT_TRUE(waitSpinning([&] { return stored().size() == 1; }));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));
    const MessageEntity scan = chatHolder().state().messages[0];
    ASSERT_TRUE(scan.attachment);
    // The address of a real upload; the cases below reuse it under other names, so that the name
    // alone makes the difference.
    const QString served = scan.attachment->uri;

    // Twice the same file: the second one does not overwrite the first; both are shown.
    const QString folder = m_downloads->folder();
    // The first download takes scan.pdf, and the second finds that name in use and becomes scan
    // (1).pdf. As "scan.pdf" does not end with "scan (1).pdf", the second wait cannot pass on the
    // first file.
    for (const QString &name : {u"scan.pdf"_s, u"scan (1).pdf"_s}) {
        ASSERT_NO_FATAL_FAILURE(download(scan.id));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !m_revealer.revealed.isEmpty() && m_revealer.revealed.back().endsWith(name);
            },
            kStateWaitMs))
            << m_revealer.revealed.join(u", "_s).toStdString() << "; told "
            << m_told.join(u", "_s).toStdString();
        // The wait compared just the ending; here the whole path must match, directly inside the
        // downloads folder.
        EXPECT_EQ(m_revealer.revealed.back(), QDir(folder).filePath(name));
        EXPECT_EQ(QFileInfo(m_revealer.revealed.back()).size(), 1000);
    }
    EXPECT_TRUE(m_told.isEmpty()) << m_told.join(u", "_s).toStdString();

    struct Case {
        const char *what;
        QString name;
        QString uri;
        QString written; // empty: nothing
        QString notice;  // empty: none
    };
    // In the first two cases the file is written under the last part of the name, whether slashes
    // or backslashes separate the folders. The next two are refused for the kind of address, and
    // the last asks the server for a file it does not have.
    const Case cases[] = {
        {"a name that climbs out", u"../../../outside.pdf"_s, served, u"outside.pdf"_s, {}},
        {"a name with Windows folders", u"..\\..\\evil.pdf"_s, served, u"evil.pdf"_s, {}},
        {"a local file",
         u"passwd.pdf"_s,
         u"file:///etc/passwd"_s,
         {},
         failureMessage(Failure(UnsupportedAddressFailure{}), Language::en)},
        {"an ftp address",
         u"remote.pdf"_s,
         u"ftp://127.0.0.1/remote.pdf"_s,
         {},
         failureMessage(Failure(UnsupportedAddressFailure{}), Language::en)},
        {"gone from the server",
         u"gone.pdf"_s,
         served + u"-gone"_s,
         {},
         failureMessage(Failure(NotFoundFailure{}), Language::en)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(dismissAlerts());
        ASSERT_NO_FATAL_FAILURE(waitListSettled());
        // Earlier cases have left files in the folder and entries with the revealer, so both are
        // compared with how they stood before this download.
        const QStringList before = downloaded();
        const qsizetype revealed = m_revealer.revealed.size();
        // The file's name doubles as the message text, which is how messageWithText() finds the
        // row to click.
        ASSERT_TRUE(sayWithFile(alice, c.name, wireAttachment(c.name, c.uri)));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return messageWithText(c.name) != nullptr; }, kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(download(messageWithText(c.name)->id));
        if (c.written.isEmpty()) {
            // The alert may come after the download's status has settled, so it is waited for
            // before the folder is compared.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_told.isEmpty(); }, kStateWaitMs));
            EXPECT_EQ(m_told, QStringList{c.notice});
            EXPECT_EQ(downloaded(), before) << "no file";
            EXPECT_EQ(m_revealer.revealed.size(), revealed) << "nothing shown";
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_revealer.revealed.size() > revealed; },
                                        kStateWaitMs));
            // Comparing the full path shows that the folder parts of the name were dropped:
            // "../../../outside.pdf" must end up as outside.pdf in the downloads folder.
            EXPECT_EQ(m_revealer.revealed.back(), QDir(folder).filePath(c.written));
            EXPECT_TRUE(m_told.isEmpty());
        }
        // Nothing lands beside the Downloads folder or above it.
        EXPECT_EQ(QDir(m_home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1)
            << "only the picked scan.pdf";
    }
}

} // namespace
} // namespace kelvara::testing
