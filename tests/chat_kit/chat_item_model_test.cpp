/*
 * Checks how the item model turns a new list of items into row changes and animates them. Each
 * setItems call is compared with the items before it: kept ones hold their rows, edited ones
 * report dataChanged, and removed ones stay as leaving rows until their transition ends. Row
 * numbers and item indexes can therefore differ while rows are leaving, and the tests let the
 * event loop run to reach the state at rest.
 */
#include "chat_kit/chat_item_model.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;

namespace {

// The text defaults to the id, so two entries with the same id are equal unless a text is given.
ChatItem entry(const QString &id, const QString &text = {})
{
    MessageItem item;
    item.message.id = id;
    item.message.content =
        kelvara::models::ChatTextMessage{.previewData = {}, .text = text.isEmpty() ? id : text};
    return item;
}

// Each row's key, a removed row marked with "-".
QStringList rows(const ChatItemModel &model)
{
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys << (model.leavingAtRow(row) ? u"-"_s : QString()) + chatItemKey(model.itemAtRow(row));
    return keys;
}

TEST(ChatItemModel, RemovedRowsShrinkAwayWhileKeptOnesStay)
{
    ChatItemModel model;
    // The false makes these items stand at rest at once, so later movement comes from the second
    // call.
    model.setItems({entry(u"a"_s), GapItem{u"a"_s}, entry(u"b"_s), entry(u"c"_s)}, false);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto added =
        model.setItems({entry(u"a"_s), GapItem{u"a"_s}, entry(u"c"_s, u"edited"_s), entry(u"d"_s)});
    // Indexes count the new items, not rows: "d" is item 3 but sits in row 4, because the leaving
    // "b" still takes up row 2.
    EXPECT_EQ(added, QList<qsizetype>{3});
    EXPECT_EQ(inserted.count(), 1); // the gap and "a" kept their rows
    EXPECT_EQ(changed.count(), 1);  // "c" changed in place
    EXPECT_EQ(rows(model), (QStringList{u"m:a"_s, u"gap:a"_s, u"-m:b"_s, u"m:c"_s, u"m:d"_s}));
    EXPECT_LT(model.presenceAtRow(4), 1.0);
    EXPECT_EQ(model.rowOfItem(3), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.transitioning(); }, 2000));
    EXPECT_EQ(rows(model), (QStringList{u"m:a"_s, u"gap:a"_s, u"m:c"_s, u"m:d"_s}));
    EXPECT_EQ(model.presenceAtRow(3), 1.0);
}

TEST(ChatItemModel, NewItemsCutShortTheRowsStillLeaving)
{
    ChatItemModel model;
    model.setItems({entry(u"a"_s), entry(u"b"_s)}, false);
    model.setItems({entry(u"b"_s)});
    model.setItems({entry(u"x"_s), entry(u"b"_s), entry(u"a"_s)});
    // The "a" that was leaving is gone at once and "a" appears only in its new place, with no
    // second row under the same key.
    EXPECT_EQ(rows(model), (QStringList{u"m:x"_s, u"m:b"_s, u"m:a"_s}));
    model.finishTransitions();
    EXPECT_FALSE(model.transitioning());
    EXPECT_EQ(model.presenceAtRow(0), 1.0);
}

TEST(ChatItemModel, AnEditPushedBelowTheOldEndChangesInPlace)
{
    ChatItemModel model;
    model.setItems({entry(u"a"_s), entry(u"b"_s)}, false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // "a" moves from index 0 to 3, past the end of the old two-item list, and must still be
    // matched by its key and not be removed and inserted.
    model.setItems(
        {entry(u"x"_s), entry(u"y"_s), entry(u"z"_s), entry(u"a"_s, u"edited"_s), entry(u"b"_s)});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.itemAtRow(3), entry(u"a"_s, u"edited"_s));
}

// A row that starts to leave while it still grows is one transition, not two.
TEST(ChatItemModel, ARowLeavingWhileItGrowsComesToRest)
{
    ChatItemModel model;
    model.setItems({entry(u"a"_s)}, false);
    model.setItems({entry(u"a"_s), entry(u"b"_s)});
    model.setItems({entry(u"a"_s)});
    EXPECT_EQ(model.rowOfItem(0), 0);
    // The leaving "b" may still have a row, but it is no longer an item, so it has no row to look
    // up.
    EXPECT_EQ(model.rowOfItem(1), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.transitioning(); }, 2000));
    EXPECT_EQ(rows(model), QStringList{u"m:a"_s});
}

// However many rows come at once, a frame moves a screenful: the oldest come to rest.
TEST(ChatItemModel, ABurstMovesOnlyItsNewestRows)
{
    ChatItemModel model;
    model.setItems({entry(u"0"_s)}, false);
    QElapsedTimer clock;
    clock.start();
    QList<ChatItem> items;
    for (int i = 0; i < 200; ++i) {
        items.append(entry(QString::number(i)));
        model.setItems(items);
    }
    // All but the first item are still moving, as no frame has run inside the loop. The limit
    // takes effect with the next frame.
    EXPECT_EQ(model.movingRows().size(), 199u);
    QSignalSpy presence(&model, &ChatItemModel::presenceChanged);
    ASSERT_TRUE(presence.wait(1000));
    ASSERT_LE(model.movingRows().size(), ChatItemModel::kMostMoving);
    EXPECT_EQ(model.presenceAtRow(100), 1.0);
    // On a slow machine the rows may already have finished, so the exact front is checked only
    // within the transition time. With a limit of 40, say, rows 160 to 199 would still move and
    // the front would be 160.
    if (clock.elapsed() < ChatItemModel::kTransitionMs) {
        EXPECT_EQ(model.movingRows().front(), 200 - int(ChatItemModel::kMostMoving));
    }
}

} // namespace
