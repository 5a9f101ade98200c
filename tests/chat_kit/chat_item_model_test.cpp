#include "chat_kit/chat_item_model.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;

namespace {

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
    model.setItems({entry(u"a"_s), GapItem{u"a"_s}, entry(u"b"_s), entry(u"c"_s)}, false);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto added =
        model.setItems({entry(u"a"_s), GapItem{u"a"_s}, entry(u"c"_s, u"edited"_s), entry(u"d"_s)});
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
    EXPECT_EQ(rows(model), (QStringList{u"m:x"_s, u"m:b"_s, u"m:a"_s}));
    model.finishTransitions();
    EXPECT_FALSE(model.transitioning());
    EXPECT_EQ(model.presenceAtRow(0), 1.0);
}

} // namespace
