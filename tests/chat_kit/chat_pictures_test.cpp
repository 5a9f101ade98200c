/*
 * Checks that a chat picture is fetched once, decoded and then remembered, and that failures are
 * remembered in the same way. Asking for a picture returns at once, possibly with nothing yet, and
 * the result arrives later through the event loop. The tests therefore either ask again until
 * there is an answer or wait for the changed signal. The network is replaced by a table of replies
 * that counts how often it is asked.
 */
#include "chat_kit/chat_pictures.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;

namespace {

// Encodes a real PNG in memory, so the decoder under test works on true image data without any
// file on disk.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

models::ChatMessage imageAt(const QString &uri)
{
    models::ChatMessage message;
    message.id = uri;
    message.content = models::ChatImageMessage{
        .height = {}, .name = u"a.png"_s, .size = {}, .uri = uri, .width = {}, .text = {}};
    return message;
}

// Pictures over a fetch that answers from a table of addresses, counting its calls.
struct Served {
    QHash<QString, FailureOr<QByteArray>> replies;
    int fetches = 0;

    // The returned function keeps a pointer to this object, so a Served must outlive the
    // ChatPictures it feeds. That is why the tests declare it first.
    ChatPictures::Fetch fetch()
    {
        return [this](QUrl url) -> QCoro::Task<FailureOr<QByteArray>> {
            ++fetches;
            // An address that is not in the table is answered with a not-found failure.
            co_return replies.value(url.toString(), failureOf(NotFoundFailure{}));
        };
    }
};

// The first call starts the loading. A result with neither picture nor failure means it is still
// under way, so the wait runs the event loop and asks again until one of the two is there.
ChatPicture settled(ChatPictures &pictures, const models::ChatMessage &message, Language language)
{
    ChatPicture seen = pictures.of(message, language);
    const bool settledInTime = QTest::qWaitFor([&] {
        seen = pictures.of(message, language);
        return !seen.picture.isNull() || !seen.failure.isEmpty();
    });
    EXPECT_TRUE(settledInTime);
    return seen;
}

TEST(ChatPictures, DecodesOnceAndTellsEachFailureByTheCatalogue)
{
    Served served;
    // text.png arrives without trouble but cannot be decoded, and the user is told the same as for
    // a failed download.
    served.replies = {
        {u"https://files.test/ok.png"_s, pngOf({30, 20})},
        {u"https://files.test/text.png"_s, QByteArray("not a picture")},
        // A few bytes that claim a canvas of ten billion pixels.
        {u"https://files.test/huge.ppm"_s, QByteArray("P6\n100000 100000\n255\n\x01\x02\x03")},
        {u"https://files.test/down.png"_s, failureOf(ConnectionFailure{})},
    };
    struct Case {
        QString uri;
        Language language;
        QString failure; // empty: the picture arrives
        int fetches;     // the fetch's count after this case
    };
    // The cases run in order on one ChatPictures, so the count adds up from case to case. It stays
    // at 4 for the last two because their addresses are refused before any fetch.
    const Case cases[] = {
        {u"https://files.test/ok.png"_s, Language::en, {}, 1},
        {u"https://files.test/text.png"_s, Language::en, u"Failed to download the file"_s, 2},
        {u"https://files.test/huge.ppm"_s, Language::ru, u"Не удалось скачать файл"_s, 3},
        {u"https://files.test/down.png"_s, Language::en, u"Failed to establish connection"_s, 4},
        {u"file:///etc/passwd"_s, Language::en, u"This address cannot be opened"_s, 4},
        {uR"(\\server\share\a.png)"_s, Language::en, u"This address cannot be opened"_s, 4},
    };
    ChatPictures pictures(served.fetch());
    for (const auto &each : cases) {
        SCOPED_TRACE(each.uri.toStdString());
        const ChatPicture seen = settled(pictures, imageAt(each.uri), each.language);
        EXPECT_EQ(seen.failure, each.failure);
        EXPECT_EQ(seen.picture.isNull(), !each.failure.isEmpty());
        EXPECT_EQ(served.fetches, each.fetches);
    }
    // Kept: neither the picture nor a failure is fetched again.
    EXPECT_EQ(pictures.of(imageAt(u"https://files.test/ok.png"_s), Language::en).picture.size(),
              QSize(30, 20));
    EXPECT_FALSE(
        pictures.of(imageAt(u"https://files.test/text.png"_s), Language::en).failure.isEmpty());
    EXPECT_EQ(served.fetches, 4);
}

TEST(ChatPictures, OneFetchWhileLoadingAndOneChangeWhenItArrives)
{
    Served served;
    served.replies = {{u"https://files.test/ok.png"_s, pngOf({8, 8})}};
    ChatPictures pictures(served.fetch());
    // Attached before the first request, so that no change can be missed.
    QSignalSpy changed(&pictures, &ChatPictures::changed);
    const auto message = imageAt(u"https://files.test/ok.png"_s);
    EXPECT_TRUE(pictures.of(message, Language::en).picture.isNull());
    // Asked again before the event loop has run: the answer is still empty, and the request must
    // join the running load instead of starting a second fetch.
    EXPECT_TRUE(pictures.of(message, Language::en).picture.isNull());
    // The wait notices only signals sent from here on, so the change has to come through the event
    // loop and not from inside the calls above.
    ASSERT_TRUE(changed.wait());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(served.fetches, 1);
    EXPECT_FALSE(pictures.of(message, Language::en).picture.isNull());
}

TEST(ChatPictures, LargePicturesAreKeptScaledToFit)
{
    const auto decoded = decodeChatPicture(pngOf({8192, 100}));
    ASSERT_TRUE(decoded.has_value());
    // The longer side is brought down to 4096 and the other follows in proportion: 8192 by 100 is
    // halved to 4096 by 50.
    EXPECT_EQ(decoded->size(), QSize(4096, 50));
}

} // namespace
