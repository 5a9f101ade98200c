// The chat panel over the real holder and the local backend: the clip, the pending
// attachment with its upload and cancel, and the attachments of the message rows.
#include "core/holders/notification_bloc.h"
#include "core/texts/localization_scope.h"
#include "features/chat/chat_stack_fixture.h"
#include "features/chat/ui/chat_image_viewer.h"
#include "features/chat/ui/chat_message_delegate.h"
#include "features/chat/ui/chat_message_list.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>

namespace kelvara::chat {
namespace {

class ChatAttachmentsPanelTest : public ChatStackFixture {
protected:
    void TearDown() override
    {
        m_window.reset();
        ChatStackFixture::TearDown();
    }

    void openPanel(Language language)
    {
        m_language = language;
        m_window = std::make_unique<QWidget>();
        ui::ThemeScope::install(m_window.get(), ui::ThemeExtensions::light());
        new LocalizationScope(m_window.get(), LocalizedTexts(language));
        m_window->resize(800, 600);
        ui::showNoticesThrough(&m_notices);
        m_panel = new MeetingChatPanel({.chat = &bloc()}, m_window.get());
        m_panel->setGeometry(800 - MeetingChatPanel::kWidth, 0, MeetingChatPanel::kWidth, 600);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    template <class T = QWidget> T *child(const QString &name) const
    {
        return testing::childNamed<T>(m_panel, name);
    }
    bool has(const QString &name) const { return m_panel->findChild<QWidget *>(name) != nullptr; }
    // The panel draws the holder's newest state at most once a frame.
    bool drawn()
    {
        const bool done = waitUntil([&] { return !m_panel->isStatePending(); });
        QApplication::processEvents();
        return done;
    }
    // On the panel as the holder's newest state draws it.
    void click(const QString &name)
    {
        EXPECT_TRUE(drawn());
        QTest::mouseClick(child(name), Qt::LeftButton);
    }
    void grab(const QString &name)
    {
        // The list at rest, its layouts and repaints done.
        EXPECT_TRUE(waitUntil(
            [&] { return !m_panel->isStatePending() && !m_panel->list()->scrollsItself(); }));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QString suffix = m_language == Language::ru ? u"_ru"_s : u"_en"_s;
        EXPECT_FALSE(testing::grabToPng(*m_window, name + suffix).isEmpty());
    }

    // Through the clip and the picker on screen.
    void attach(const QString &path)
    {
        click(u"attachButton"_s);
        ASSERT_TRUE(waitUntil([&] { return m_picker->isShown(); }));
        m_picker->answer(QStringList{path});
        ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.attachment.has_value(); }));
        ASSERT_TRUE(drawn());
    }
    QString picked(const QString &name, const QByteArray &bytes)
    {
        QString path = QDir(m_home.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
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
    void clickRowPart(int id, QRect ChatRowGeometry::*part)
    {
        ChatMessageList *list = m_panel->list();
        const QRect rect = list->geometryOf(id).*part;
        ASSERT_FALSE(rect.isEmpty()) << "row " << id;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          rect.translated(list->rowRect(id).topLeft()).center());
    }
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto &alert : m_notices.state().alerts)
            titles << alert.title;
        return titles;
    }

    core::NotificationBloc m_notices;
    std::unique_ptr<QWidget> m_window;
    MeetingChatPanel *m_panel = nullptr;
    Language m_language = Language::en;
};

TEST_F(ChatAttachmentsPanelTest, AFileIsPickedUploadedCancelledSentAndDownloadedFromItsRow)
{
    connect();
    ASSERT_NO_FATAL_FAILURE(openPanel(Language::en));
    ASSERT_NO_FATAL_FAILURE(attach(picked(u"Report.pdf"_s, QByteArray(2048, 'r'))));
    ASSERT_TRUE(has(u"filePreview"_s));
    EXPECT_EQ(
        testing::childNamed<ui::KitLabel>(child(u"filePreview"_s), u"bannerSubtitle"_s)->text(),
        u"PDF · 2 KB"_s);

    // While it goes up the chip shows its progress and only the cancel.
    uploads().setHolding(true);
    click(u"sendButton"_s);
    ASSERT_TRUE(waitUntil([&] { return uploads().held() == 1 && has(u"uploadProgress"_s); }));
    EXPECT_FALSE(child<QPlainTextEdit>(u"chatInput"_s)->isEnabled());
    EXPECT_FALSE(has(u"retryAttachment"_s));
    click(u"cancelUpload"_s);
    ASSERT_TRUE(waitUntil([&] { return has(u"retryAttachment"_s); }));
    EXPECT_TRUE(alertTitles().isEmpty()) << "a cancel the person asked for is not a failure";
    EXPECT_TRUE(stored().empty());
    uploads().setHolding(false);

    click(u"sendButton"_s);
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
    ASSERT_TRUE(drawn());
    EXPECT_FALSE(has(u"filePreview"_s));
    const int id = bloc().state().messages.at(0).id;

    // The row's file downloads into Downloads and is shown there.
    ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &ChatRowGeometry::file));
    ASSERT_TRUE(waitUntil([&] { return m_revealer.revealed.size() == 1; }));
    EXPECT_EQ(m_revealer.revealed.at(0), QDir(m_downloads->folder()).filePath(u"Report.pdf"_s));
    EXPECT_EQ(QFileInfo(m_revealer.revealed.at(0)).size(), 2048);

    // Gone from the server: no file, and the person is told.
    uploads().setServing(false);
    ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &ChatRowGeometry::file));
    ASSERT_TRUE(waitUntil([&] { return !alertTitles().isEmpty(); }));
    EXPECT_EQ(alertTitles(), QStringList{u"The requested data was not found"_s});
    EXPECT_EQ(QDir(m_downloads->folder()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(m_revealer.revealed.size(), 1);

    // A failing upload is told once and keeps the attachment for a retry.
    ASSERT_NO_FATAL_FAILURE(attach(picked(u"Plan.docx"_s, "plan")));
    uploads().setFailing(true);
    click(u"sendButton"_s);
    ASSERT_TRUE(waitUntil([&] { return alertTitles().size() == 2; }));
    EXPECT_EQ(alertTitles().back(), u"Failed to upload the file"_s);
    EXPECT_TRUE(has(u"retryAttachment"_s));
    EXPECT_EQ(stored().size(), 1U);
}

TEST_F(ChatAttachmentsPanelTest, ATooLargeFileSaysSoAndTheSendWaits)
{
    connect();
    ASSERT_NO_FATAL_FAILURE(openPanel(Language::en));
    const QString path = picked(u"huge.pdf"_s, "x");
    ASSERT_TRUE(QFile::resize(path, kMaxAttachmentBytes + 1));
    ASSERT_NO_FATAL_FAILURE(attach(path));
    ASSERT_TRUE(has(u"fileTooLarge"_s));
    EXPECT_EQ(child<ui::KitLabel>(u"fileTooLarge"_s)->text(),
              u"The allowed file size is up to 100 MB"_s);
    click(u"sendButton"_s);
    click(u"removeAttachment"_s);
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return !s.attachment && !s.failure; }));
    ASSERT_TRUE(drawn());
    EXPECT_FALSE(has(u"fileTooLarge"_s));
    EXPECT_TRUE(uploads().uploads().empty());
}

// Pictures for a person to look at, in both languages: a pending picture, an upload under
// way, and a file and a picture in the list (the picture opens the viewer).
TEST_F(ChatAttachmentsPanelTest, GrabsThePendingUploadingAndSentAttachments)
{
    connect();
    for (const Language language : {Language::en, Language::ru}) {
        SCOPED_TRACE(language == Language::ru ? "ru" : "en");
        ASSERT_NO_FATAL_FAILURE(openPanel(language));
        const qsizetype before = bloc().state().messages.size();
        ASSERT_NO_FATAL_FAILURE(attach(pickedPng(u"photo.png"_s)));
        ASSERT_TRUE(has(u"imagePreview"_s));
        grab(u"chat_attach_pending_image"_s);
        click(u"sendButton"_s);
        ASSERT_TRUE(
            waitFor([&](const RoomChatState &s) { return s.messages.size() == before + 1; }));

        ASSERT_NO_FATAL_FAILURE(
            attach(picked(u"Quarterly report.pdf"_s, QByteArray(250'000, 'q'))));
        grab(u"chat_attach_pending_file"_s);
        uploads().setHolding(true);
        click(u"sendButton"_s);
        ASSERT_TRUE(waitUntil([&] { return has(u"uploadProgress"_s); }));
        grab(u"chat_attach_uploading_file"_s);
        uploads().setHolding(false);
        ASSERT_TRUE(
            waitFor([&](const RoomChatState &s) { return s.messages.size() == before + 2; }));

        // The picture arrives from the server before the rows are grabbed.
        const MessageEntity image = bloc().state().messages.at(before);
        auto *pictures = m_panel->list()->findChild<ChatPictures *>();
        ASSERT_NE(pictures, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !pictures->picture(image.attachment->uri).isNull(); }));
        ASSERT_TRUE(drawn());
        grab(u"chat_attach_rows"_s);
        ASSERT_NO_FATAL_FAILURE(clickRowPart(image.id, &ChatRowGeometry::image));
        ASSERT_TRUE(waitUntil([&] { return m_panel->imageViewer() != nullptr; }));
    }
}

} // namespace
} // namespace kelvara::chat
