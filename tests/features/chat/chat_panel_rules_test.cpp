#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/ui/chat_pictures_local.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace kelvara;
using namespace kelvara::chat;
using namespace Qt::StringLiterals;

namespace {

using Action = MessageMenuAction;

models::MessageEntity by(std::optional<models::AuthorEntity> author)
{
    models::MessageEntity m;
    m.id = 1;
    m.text = u"hi"_s;
    m.author = std::move(author);
    return m;
}

models::AuthorEntity person(const QString &id, bool viewer = false)
{
    return {.id = id, .displayName = id, .avatarUrl = {}, .isViewer = viewer};
}

TEST(ChatPanelRules, EmptyIdsNeverMakeAMessageOwn)
{
    EXPECT_TRUE(isOwnMessage(by(person(u"me"_s)), u"me"_s));
    EXPECT_FALSE(isOwnMessage(by(person(u"you"_s)), u"me"_s));
    EXPECT_FALSE(isOwnMessage(by(person(QString())), QString())) << "two empty ids";
    EXPECT_FALSE(isOwnMessage(by(std::nullopt), QString())) << "no author, no local id";
    EXPECT_FALSE(isOwnMessage(by(person(QString())), u"me"_s));
}

TEST(ChatPanelRules, TheMenuFollowsWhoTheUserIsAndWhoWrote)
{
    const ChatRights participant{};
    const ChatRights owner{.isRoomOwner = true, .roomOwnerId = u"me"_s};
    const ChatRights moderator{.isModerator = true, .roomOwnerId = u"boss"_s};
    const QSet<QString> none;
    const QSet<QString> mutedViewer{u"viewer"_s};
    struct Case {
        const char *name;
        models::MessageEntity message;
        ChatRights rights;
        QSet<QString> muted;
        QList<Action> actions;
    };
    const Case cases[] = {
        {"participant's own",
         by(person(u"me"_s)),
         participant,
         none,
         {Action::reply, Action::edit, Action::copy, Action::select, Action::remove}},
        {"participant on another's",
         by(person(u"you"_s)),
         participant,
         none,
         {Action::reply, Action::copy}},
        {"owner on a viewer",
         by(person(u"viewer"_s, true)),
         owner,
         none,
         {Action::reply, Action::copy, Action::select, Action::remove, Action::mute}},
        {"owner on a muted viewer",
         by(person(u"viewer"_s, true)),
         owner,
         mutedViewer,
         {Action::reply, Action::copy, Action::select, Action::remove, Action::unMute}},
        {"owner on a participant: never muted here",
         by(person(u"you"_s)),
         owner,
         none,
         {Action::reply, Action::copy, Action::select, Action::remove}},
        {"moderator on the owner",
         by(person(u"boss"_s)),
         moderator,
         none,
         {Action::reply, Action::copy}},
        {"moderator on a viewer",
         by(person(u"viewer"_s, true)),
         moderator,
         none,
         {Action::reply, Action::copy, Action::select, Action::remove, Action::mute}},
        {"no author, owner",
         by(std::nullopt),
         owner,
         none,
         {Action::reply, Action::copy, Action::select, Action::remove}},
        {"no author, participant",
         by(std::nullopt),
         participant,
         none,
         {Action::reply, Action::copy}},
        // A viewer manages their own message but moderates nobody, themselves included.
        {"a viewer's own message",
         by(person(u"me"_s, true)),
         participant,
         none,
         {Action::reply, Action::edit, Action::copy, Action::select, Action::remove}},
        {"an author without id is nobody's",
         by(person(QString())),
         participant,
         none,
         {Action::reply, Action::copy}},
    };
    for (const Case &c : cases) {
        const QString local =
            c.name == std::string_view("an author without id is nobody's") ? QString() : u"me"_s;
        EXPECT_EQ(messageMenuActions(c.message, local, c.rights, c.muted), c.actions) << c.name;
    }
}

TEST(ChatPanelRules, UnreadBadgeCountsOthersUnseenMessagesOnly)
{
    models::RoomChatState state;
    state.localUser.id = u"me"_s;
    auto add = [&](const std::optional<models::AuthorEntity> &a, models::MessageReadStatus s) {
        auto m = by(a);
        m.status = s;
        state.messages.append(m);
    };
    add(person(u"me"_s), models::MessageReadStatus::initial);
    add(person(u"you"_s), models::MessageReadStatus::seen);
    add(person(u"you"_s), models::MessageReadStatus::initial);
    add(std::nullopt, models::MessageReadStatus::initial);
    state.searchResultMessages = state.messages.toList() + state.messages.toList();
    EXPECT_EQ(unreadMessageCount(state), 2);
    const std::pair<int, QString> badges[] = {
        {0, QString()}, {7, u"7"_s}, {99, u"99"_s}, {100, u"99+"_s}, {250, u"99+"_s}};
    for (const auto &[count, text] : badges)
        EXPECT_EQ(unreadBadgeText(count), text) << count;
}

TEST(ChatPanelRules, SizeAndTimeTexts)
{
    models::MessageAttachmentEntity png;
    png.extension = u"png"_s;
    const std::pair<std::optional<int>, QString> sizes[] = {
        {std::nullopt, u"PNG · 0 B"_s}, {1023, u"PNG · 1023 B"_s},      {1024, u"PNG · 1 KB"_s},
        {1536, u"PNG · 1.5 KB"_s},      {2'621'440, u"PNG · 2.5 MB"_s},
    };
    for (const auto &[size, text] : sizes) {
        png.size = size;
        EXPECT_EQ(attachmentSizeText(png), text) << text.toStdString();
    }

    auto m = by(person(u"you"_s));
    m.createdAt = QDateTime(QDate(2025, 2, 3), QTime(9, 5)).toString(Qt::ISODate);
    EXPECT_EQ(messageTimeText(m), u"09:05"_s);
    EXPECT_FALSE(isMessageEdited(m));
    m.updatedAt = QDateTime(QDate(2025, 2, 3), QTime(9, 7)).toString(Qt::ISODate);
    EXPECT_TRUE(isMessageEdited(m));
    m.createdAt = u"yesterday-ish"_s;
    EXPECT_EQ(messageTimeText(m), QString());
    m.createdAt.clear();
    EXPECT_EQ(messageTimeText(m), QString());
}

TEST(ChatPanelRules, ReadMarksOnlyForOthersUnseenMessagesWellInView)
{
    auto other = by(person(u"you"_s));
    EXPECT_FALSE(wantsReadMark(other, u"me"_s, 0.10, false)) << "10 % is not enough";
    EXPECT_TRUE(wantsReadMark(other, u"me"_s, 0.11, false));
    EXPECT_FALSE(wantsReadMark(other, u"me"_s, 1.0, true)) << "the list moves by itself";
    EXPECT_FALSE(wantsReadMark(by(person(u"me"_s)), u"me"_s, 1.0, false));
    other.status = models::MessageReadStatus::seen;
    EXPECT_FALSE(wantsReadMark(other, u"me"_s, 1.0, false));
}

TEST(ChatPanelRules, PicturesComeOnlyFromTheWeb)
{
    const std::pair<QString, bool> addresses[] = {
        {u"https://cdn.example.com/a.png"_s, true},
        {u"HTTP://cdn.example.com/a.png"_s, true},
        {u"\\\\attacker\\share\\a.png"_s, false},
        {u"file://attacker/share/a.png"_s, false},
        {u"file:///C:/Users/me/a.png"_s, false},
        {u"smb://attacker/a.png"_s, false},
        {u"//attacker/share/a.png"_s, false},
        {u"javascript:alert(1)"_s, false},
        {u"JavaScript://cdn.example.com/%0Aalert(1)"_s, false},
        {u"https://"_s, false},
        {QString(), false},
    };
    for (const auto &[address, fetched] : addresses)
        EXPECT_EQ(isFetchablePictureAddress(address), fetched) << address.toStdString();
    EXPECT_TRUE(withinPixelLimit({6000, 6000}));
    EXPECT_FALSE(withinPixelLimit({40000, 40000}));
    EXPECT_FALSE(withinPixelLimit({}));
}

quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header claims a canvas of width x height: a few bytes that would ask the
// decoder for gigabytes.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the CRC follows 13
    // bytes of data.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32Of(png.mid(12, 4 + 13)), png.data() + 29);
    return png;
}

TEST(LocalPictures, AHugeClaimedCanvasIsRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *name;
        QByteArray bytes;
        bool decoded;
    };
    const Case cases[] = {
        {"small", pngClaiming(1, 1), true},
        {"huge", pngClaiming(60000, 60000), false},
        {"not a picture", QByteArray("%PDF-1.7 not an image"), false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name) + u".png"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QObject context;
        std::optional<QImage> result;
        loadLocalPicture(path, &context, [&](const QImage &image) { result = image; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000)) << c.name;
        EXPECT_EQ(result && !result->isNull(), c.decoded) << c.name;
    }
}

} // namespace
