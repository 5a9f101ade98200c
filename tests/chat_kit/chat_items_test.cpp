/*
 * Turns small hand-made conversations into display items and checks them as short text lines.
 * Messages go in newest first, as the chat keeps them, and items come out oldest first, so the
 * expected strings read in the opposite order to the lists above them. One group of tests covers a
 * build from nothing, one covers the difference between two key lists, and the last feeds a single
 * ChatItemsBuild a series of lists and compares each result with a fresh build. A fixed present
 * moment is passed in, so header texts do not depend on the day the tests run.
 */
#include "chat_kit/chat_items.h"
#include "chat_kit/chat_items_build.h"
#include "chat_kit/list_difference.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat_kit;
using namespace kelvara::models;
using namespace Qt::StringLiterals;

namespace {

// Messages dated on this day get headers with the time alone, while those of other days get the
// date as well, so moving this date changes the expected header texts.
const QDateTime kNow(QDate(2027, 4, 20), QTime(12, 0));

// Reads the date and time as local time, so a message made for 09:00 is expected under a 09:00
// header whatever zone the machine is in.
qint64 at(QDate date, QTime time)
{
    return QDateTime(date, time).toMSecsSinceEpoch();
}

// The id doubles as the text, or as the end of the image address, so one letter identifies a
// message in the expectations. Passing {} as the time leaves the message without a creation time.
ChatMessage message(const QString &id, const QString &author, std::optional<qint64> time,
                    bool image = false)
{
    ChatMessage m;
    m.id = id;
    m.author.id = author;
    m.createdAt = time;
    if (image)
        m.content = ChatImageMessage{.height = {},
                                     .name = u"p.png"_s,
                                     .size = {},
                                     .uri = u"https://x/"_s + id,
                                     .width = {},
                                     .text = {}};
    else
        m.content = ChatTextMessage{.previewData = {}, .text = id};
    return m;
}

// The items in one line each: "day <text>", "gap <id>", "banner <margin>" or
// "<id> [next] [name]".
QStringList describe(const QList<ChatItem> &items)
{
    QStringList lines;
    for (const auto &item : items) {
        if (const auto *header = std::get_if<DayHeaderItem>(&item))
            lines << u"day "_s + header->text;
        else if (const auto *gap = std::get_if<GapItem>(&item))
            lines << u"gap "_s + gap->messageId;
        else if (const auto *banner = std::get_if<BannerItem>(&item))
            lines << u"banner "_s + QString::number(banner->topMargin);
        else {
            // Only a MessageItem can be left here. If a further kind of item is added without a
            // branch above, std::get throws instead of letting the item pass under a wrong
            // description.
            const auto &entry = std::get<MessageItem>(item);
            QString line = entry.message.id;
            if (entry.nextMessageInGroup)
                line += u" next"_s;
            if (entry.showName)
                line += u" name"_s;
            lines << line;
        }
    }
    return lines;
}

// Builds from nothing as the user "me" and joins the lines into one std::string, which gtest
// prints readably when a comparison fails.
std::string itemsOf(const QList<ChatMessage> &newestFirst,
                    const std::optional<QString> &lastSeen = {}, Language language = Language::en)
{
    ChatUser me;
    me.id = u"me"_s;
    return describe(buildChatItems(newestFirst, me, lastSeen, language, kNow).items)
        .join(u" | "_s)
        .toStdString();
}

const QDate kToday(2027, 4, 20);
const QTime kNoon(12, 0);

TEST(ChatItems, GroupsByAuthorAndMinute)
{
    const qint64 t = at(kToday, QTime(9, 0));
    // Within one minute: one group, the name on its oldest (top) message.
    EXPECT_EQ(itemsOf({message(u"c"_s, u"a"_s, t + 50'000), message(u"b"_s, u"a"_s, t + 20'000),
                       message(u"a"_s, u"a"_s, t)}),
              "day 09:00 | a next name | b next | c | gap c");
    // 61 s apart: the newer opens a group; exactly 60 s: it does not.
    EXPECT_EQ(itemsOf({message(u"b"_s, u"a"_s, t + 61'000), message(u"a"_s, u"a"_s, t)}),
              "day 09:00 | a name | gap a | b name | gap b");
    EXPECT_EQ(itemsOf({message(u"b"_s, u"a"_s, t + 60'000), message(u"a"_s, u"a"_s, t)}),
              "day 09:00 | a next name | b | gap b");
    // An image opening the group hands its name to the next text the walk reaches (newest
    // to oldest), so none of these shows it; mine never shows a name.
    EXPECT_EQ(itemsOf({message(u"c"_s, u"a"_s, t + 50'000), message(u"b"_s, u"a"_s, t + 20'000),
                       message(u"a"_s, u"a"_s, t, true)}),
              "day 09:00 | a next | b next | c | gap c");
    EXPECT_EQ(itemsOf({message(u"b"_s, u"me"_s, t + 1000), message(u"a"_s, u"me"_s, t)}),
              "day 09:00 | a next | b | gap b");
}

TEST(ChatItems, HeadersOnDateChangesAndQuarterHours)
{
    const qint64 t = at(kToday, QTime(9, 0));
    // 900'000 ms is exactly 15 minutes, and that already earns a second header.
    EXPECT_EQ(itemsOf({message(u"b"_s, u"a"_s, t + 900'000), message(u"a"_s, u"a"_s, t)}),
              "day 09:00 | a name | gap a | day 09:15 | b name | gap b");
    // One millisecond short of the quarter hour there is no second header, yet the two messages
    // still stand in separate groups, each with its own name and gap.
    EXPECT_EQ(itemsOf({message(u"b"_s, u"a"_s, t + 899'999), message(u"a"_s, u"b"_s, t)}),
              "day 09:00 | a name | gap a | b name | gap b");
    // The same day of the month in another month is another day; Russian months in Russian.
    const qint64 march = at(QDate(2027, 3, 5), QTime(23, 59));
    // Neither message is from kToday, so both headers carry the month and day in front of the
    // time.
    const qint64 april = at(QDate(2027, 4, 5), QTime(0, 1));
    EXPECT_EQ(itemsOf({message(u"b"_s, u"a"_s, april), message(u"a"_s, u"a"_s, march)}),
              "day Mar 5, 23:59 | a name | gap a | day Apr 5, 00:01 | b name | gap b");
    EXPECT_EQ(itemsOf({message(u"a"_s, u"a"_s, march)}, {}, Language::ru),
              "day 5 мар., 23:59 | a name | gap a");
    // No time on the oldest message: no header at the top.
    EXPECT_EQ(itemsOf({message(u"a"_s, u"a"_s, {})}), "a name | gap a");
}

TEST(ChatItems, UnreadBannerAfterTheLastSeenMessage)
{
    const qint64 t = at(kToday, QTime(9, 0));
    // b comes one second after a and would normally share its group. c comes 1'000'000 ms, or 16
    // min 40 s, after a, which is past the quarter hour and gives it the 09:16 header.
    const QList<ChatMessage> messages{message(u"c"_s, u"a"_s, t + 1'000'000),
                                      message(u"b"_s, u"a"_s, t + 1000),
                                      message(u"a"_s, u"a"_s, t)};
    // The banner splits a group: a loses its "next" and gets a gap of its own, but b still shows
    // no name, since the name stays with a. With no day header in front of it the banner keeps a
    // top margin of 8.
    EXPECT_EQ(itemsOf(messages, u"a"_s),
              "day 09:00 | a name | gap a | banner 8 | b | gap b | day 09:16 | c name | gap c");
    // When the first unread message has a day header, the banner goes between that header and the
    // message, and its top margin drops to 0.
    EXPECT_EQ(itemsOf(messages, u"b"_s),
              "day 09:00 | a next name | b | gap b | day 09:16 | banner 0 | c name | gap c");
    // With the newest message already seen nothing is unread, so there must be no banner at the
    // end of the list.
    EXPECT_EQ(itemsOf(messages, u"c"_s).find("banner"), std::string::npos);
}

TEST(ChatItems, GalleryListsImagesNewestFirst)
{
    ChatUser me;
    me.id = u"me"_s;
    // The text message between the two images must be skipped, and the missing times must not keep
    // an image out of the gallery.
    const auto built =
        buildChatItems({message(u"b"_s, u"a"_s, {}, true), message(u"t"_s, u"a"_s, {}),
                        message(u"a"_s, u"a"_s, {}, true)},
                       me, {}, Language::en, kNow);
    EXPECT_EQ(built.gallery,
              (QList<GalleryEntry>{{u"b"_s, u"https://x/b"_s}, {u"a"_s, u"https://x/a"_s}}));
}

// Makes one key of each letter, so "abc" gives three keys and "" gives an empty list.
QStringList keys(const char *letters)
{
    QStringList list;
    for (const char *c = letters; *c; ++c)
        list << QString(QLatin1Char(*c));
    return list;
}

// Applies a difference as its contract says, to check it leads from old to new.
QStringList applied(const QStringList &oldKeys, const QStringList &newKeys,
                    const ListDifference &difference)
{
    // Removed indexes and the "from" of a move count in the old list, while inserted indexes and
    // the "to" of a move count in the new one. All removals must therefore be done before the
    // first insertion. For "abcd" to "bcda" the move {0, 3} takes a out, leaving "bcd", and puts
    // it back at 3.
    QStringList list = oldKeys;
    QList<qsizetype> out = difference.removed;
    for (const auto &move : difference.moved)
        out.append(move.from);
    // Highest index first, because removing an item shifts those behind it and would make the
    // remaining old indexes wrong.
    std::ranges::sort(out, std::greater<>());
    for (const auto index : out)
        list.removeAt(index);
    QList<qsizetype> in = difference.inserted;
    for (const auto &move : difference.moved)
        in.append(move.to);
    // Lowest index first, so that everything in front of an insertion is already in its final
    // place and the new index can be used as it stands.
    std::ranges::sort(in);
    for (const auto index : in)
        list.insert(index, newKeys[index]);
    return list;
}

TEST(ListDifference, LeadsFromOldToNewWithFewestMoves)
{
    struct Case {
        const char *from;
        const char *to;
        QList<qsizetype> removed;
        QList<qsizetype> inserted;
        QList<ListDifference::Move> moved;
    };
    // Removed indexes are expected in descending order, as the comparison is exact. In "abc" to
    // "cxa" only c stays: b leaves 1, x enters at 1 and a moves from 0 to 2. Repeated keys are
    // allowed: "aab" to "aba" drops the second a at 1 and inserts one at 2, rather than reporting
    // a move.
    const Case cases[] = {
        {"", "", {}, {}, {}},
        {"abc", "abc", {}, {}, {}},
        {"abc", "abcd", {}, {3}, {}},
        {"abc", "xabc", {}, {0}, {}},
        {"abcd", "ad", {2, 1}, {}, {}},
        {"abcd", "bcda", {}, {}, {{0, 3}}},
        {"abcd", "dabc", {}, {}, {{3, 0}}},
        {"abc", "cxa", {1}, {1}, {{0, 2}}},
        {"abc", "", {2, 1, 0}, {}, {}},
        {"aab", "aba", {1}, {2}, {}},
    };
    for (const auto &each : cases) {
        const auto from = keys(each.from);
        const auto to = keys(each.to);
        const auto difference = listDifference(from, to);
        EXPECT_EQ(difference.removed, each.removed) << each.from << " -> " << each.to;
        EXPECT_EQ(difference.inserted, each.inserted) << each.from << " -> " << each.to;
        EXPECT_EQ(difference.moved, each.moved) << each.from << " -> " << each.to;
        // The lists above pin down which steps are chosen; this shows that carrying them out
        // really yields the new list.
        EXPECT_EQ(applied(from, to, difference).join(u',').toStdString(),
                  to.join(u',').toStdString())
            << each.from << " -> " << each.to;
    }
}

} // namespace

// Each step's kept items plus its tail must equal a build from nothing, and so must the
// gallery, whatever changed: new messages, an edit, removals, a name carried from above.
TEST(ChatItemsBuild, AnUpdateEqualsAFullBuild)
{
    ChatUser me;
    me.id = u"me"_s;
    const qint64 t = at(kToday, QTime(9, 0));
    const auto text = [&](const QString &id, const QString &author, int minute) {
        return message(id, author, t + qint64(minute) * 60'000);
    };
    const auto image = [&](const QString &id, const QString &author, int minute) {
        return message(id, author, t + qint64(minute) * 60'000, true);
    };
    QList<ChatMessage> edited{text(u"4"_s, u"anna"_s, 3), text(u"3"_s, u"anna"_s, 3),
                              text(u"2"_s, u"me"_s, 2), text(u"1"_s, u"anna"_s, 0)};
    // Only the text changes while the id stays, so an update that compared ids alone would miss
    // this step. Later steps reuse edited[1] to keep the changed text in place.
    std::get<ChatTextMessage>(edited[1].content).text = u"changed"_s;
    // Each list is a whole conversation, newest first, not an addition to the one before. Message
    // 3, the last seen one, is absent from the first two and the last two steps, so the build also
    // meets an id it cannot find. The last step puts message 7 a full day (60 * 24 minutes) later.
    const std::vector<QList<ChatMessage>> steps{
        {text(u"1"_s, u"anna"_s, 0)},
        {text(u"2"_s, u"me"_s, 2), text(u"1"_s, u"anna"_s, 0)},
        {text(u"4"_s, u"anna"_s, 3), text(u"3"_s, u"anna"_s, 3), text(u"2"_s, u"me"_s, 2),
         text(u"1"_s, u"anna"_s, 0)},
        edited,
        // An image opening a group hands its name down to the text below it.
        {image(u"5"_s, u"boris"_s, 30), text(u"4"_s, u"anna"_s, 3), edited[1],
         text(u"2"_s, u"me"_s, 2), text(u"1"_s, u"anna"_s, 0)},
        {image(u"6"_s, u"boris"_s, 30), image(u"5"_s, u"boris"_s, 30), text(u"4"_s, u"anna"_s, 3),
         edited[1], text(u"2"_s, u"me"_s, 2), text(u"1"_s, u"anna"_s, 0)},
        {text(u"4"_s, u"anna"_s, 3), edited[1], text(u"2"_s, u"me"_s, 2),
         text(u"1"_s, u"anna"_s, 0)},
        {text(u"4"_s, u"anna"_s, 3), text(u"2"_s, u"me"_s, 2), text(u"1"_s, u"anna"_s, 0)},
        {text(u"7"_s, u"anna"_s, 60 * 24), text(u"4"_s, u"anna"_s, 3)},
    };
    // One build lives through all the steps, because each update is worked out against what the
    // previous one left behind.
    ChatItemsBuild build;
    QList<ChatItem> shown;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const auto change = build.update(steps[step], {me, u"3"_s, Language::en, kNow});
        // firstItem is the number of leading items that stay as they are. It may not exceed what
        // is shown, or the resize below would lengthen the list with default-made items instead of
        // cutting it.
        ASSERT_LE(change.firstItem, shown.size()) << "step " << step;
        shown.resize(change.firstItem);
        shown.append(change.tail);
        const auto full = buildChatItems(steps[step], me, u"3"_s, Language::en, kNow);
        EXPECT_EQ(describe(shown), describe(full.items)) << "step " << step;
        // The described lines give a readable failure but hold only ids and flags. This full
        // comparison is the one that notices an edited text.
        EXPECT_EQ(shown, full.items) << "step " << step;
        EXPECT_EQ(build.gallery(), full.gallery) << "step " << step;
    }
}
