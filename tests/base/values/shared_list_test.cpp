/*
 * Checks that a list kept in chunks, whose copies share storage, reads like a plain QList and that
 * a change to one copy stays out of the others. The tests build lists from either end, change a
 * copy and compare it through toList with expected values. Sharing shows indirectly, through
 * isSharedWith and through a count of the comparisons commonSuffix makes. That counter is the one
 * piece of state that outlives a test, so it is reset before it is measured.
 */
#include "base/values/shared_list.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

using namespace Qt::StringLiterals;

namespace kelvara::values {
namespace {

using List = SharedList<int>;

// The range is half open: range(0, 3) gives 0, 1, 2, and an empty list comes back when from is not
// below to.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i < to; ++i)
        out.append(i);
    return out;
}

// Every way the list is built or changed must read back as the plain list does.
TEST(SharedList, ReadsBackAsAPlainListAcrossChunkEdges)
{
    // The size follows kChunk, so the values keep spilling over several chunks if the chunk size
    // changes.
    const int n = int(List::kChunk) * 3 + 5;
    List appended;
    List prepended;
    List mixed;
    QList<int> expectedMixed;
    for (int i = 0; i < n; ++i) {
        appended.append(i);
        prepended.prepend(n - 1 - i);
        // Even numbers go to the back and odd ones to the front, so the list reads ..., 5, 3, 1,
        // 0, 2, 4, ... and grows at both ends in turn.
        if (i % 2 == 0) {
            mixed.append(i);
            expectedMixed.append(i);
        } else {
            mixed.prepend(i);
            expectedMixed.prepend(i);
        }
    }
    EXPECT_EQ(appended.toList(), range(0, n));
    EXPECT_EQ(prepended.toList(), range(0, n));
    EXPECT_EQ(mixed.toList(), expectedMixed);
    EXPECT_EQ(appended, prepended); // equal values, different chunk edges
    EXPECT_NE(appended, mixed);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(prepended[i], i) << i;
    // Value and index agree in this sorted list, so the search must land on index 40. It also
    // proves that iterators can be subtracted across chunks.
    EXPECT_EQ(std::ranges::lower_bound(prepended, 40) - prepended.begin(), 40);

    List edited = prepended;
    edited.insert(40, -1);
    edited.insert(0, -2);
    edited.insert(edited.size(), -3);
    // By now -2 stands at index 0, so this removes the value 0 and not the -2.
    edited.removeAt(1);
    EXPECT_EQ(edited.removeIf([](int v) { return v == 7 || v == 8; }), 2);
    QList<int> expected = range(0, n);
    expected.insert(40, -1);
    expected.prepend(-2);
    expected.append(-3);
    expected.removeAt(1);
    expected.removeIf([](int v) { return v == 7 || v == 8; });
    EXPECT_EQ(edited.toList(), expected);
}

TEST(SharedList, ACopyChangedAtOneEndLeavesTheOriginalAlone)
{
    const List original = range(0, 100);
    List copy = original;
    copy.append(100);
    copy.prepend(-1);
    // The prepend has moved everything by one, so index 50 of the copy held 49, which the original
    // must still hold at index 49.
    copy.edit(50) = 999;
    EXPECT_EQ(original.toList(), range(0, 100));
    EXPECT_EQ(copy.size(), 102);
    EXPECT_EQ(copy[50], 999);
    EXPECT_EQ(copy.first(), -1);
    EXPECT_EQ(copy.last(), 100);
}

TEST(SharedList, ChangedIndexesSkipSharedChunksAndFindEveryChange)
{
    const List original = range(0, 200);
    List grown = original;
    grown.append(200);
    grown.edit(3) = -3;
    grown.edit(150) = -150;
    QList<qsizetype> changed;
    grown.forEachChanged(original, [&](qsizetype i) { changed.append(i); });
    // Index 200 exists in the grown list alone and is not reported: an appended value is no change
    // to an index both lists have.
    EXPECT_EQ(changed, (QList<qsizetype>{3, 150}));

    // Lists that share nothing are compared value by value.
    const List rebuilt = grown.toList();
    changed.clear();
    rebuilt.forEachChanged(grown, [&](qsizetype i) { changed.append(i); });
    EXPECT_TRUE(changed.isEmpty());
    List shifted = original;
    shifted.prepend(-1);
    changed.clear();
    shifted.forEachChanged(original, [&](qsizetype i) { changed.append(i); });
    // One prepended value moves every later one, so all 200 common indexes differ (-1 against 0, 0
    // against 1, and so on), and the extra index 200 is again left out.
    EXPECT_EQ(changed.size(), 200);
}

// Copies of one list that each grow at the same end take different places: neither sees the
// other's element, and an element dropped with its list is not seen by the survivor.
TEST(SharedList, CopiesGrowingAtTheSameEndKeepTheirOwnElements)
{
    List base;
    base.append(1);
    base.prepend(0);
    List left = base;
    List right = base;
    left.prepend(-1);
    right.prepend(-2);
    left.append(2);
    right.append(3);
    EXPECT_EQ(left.toList(), (QList<int>{-1, 0, 1, 2}));
    EXPECT_EQ(right.toList(), (QList<int>{-2, 0, 1, 3}));
    EXPECT_EQ(base.toList(), (QList<int>{0, 1}));
    {
        List gone = left;
        // This takes the place in front of left's first element and gives it up when the block
        // ends. The next prepend to left must then show -3, not a leftover -9.
        gone.prepend(-9);
    }
    left.prepend(-3);
    EXPECT_EQ(left.toList(), (QList<int>{-3, -1, 0, 1, 2}));
    EXPECT_NE(left, right);

    // Heap values are shared, not copied, and freed with the last list holding them.
    using Texts = SharedList<QString>;
    Texts texts;
    for (int i = 0; i < 100; ++i)
        texts.prepend(QString::number(i));
    Texts grown = texts;
    grown.prepend(QStringLiteral("new"));
    // Index 0 of the old list is index 1 of the grown one, and both must hold the same string
    // data.
    EXPECT_TRUE(texts[0].isSharedWith(grown[1]));
    EXPECT_EQ(texts.size(), 100);
}

struct TextKey {
    // The key is a pointer to the element itself, so it is good only as long as that element is.
    // An empty text has no key and gives null.
    const QString *operator()(const QString &text) const
    {
        return text.isEmpty() ? nullptr : &text;
    }
};

TEST(SharedList, AKeyedListNeverMissesAKeyItHolds)
{
    using Keyed = SharedList<QString, TextKey>;
    Keyed list;
    for (int i = 0; i < 3000; ++i) // past every level of the filter
        list.prepend(QStringLiteral("k%1").arg(i));
    Keyed copy = list;
    copy.append(QStringLiteral("appended"));
    // Prepending put k2999 at index 0, so index 5 held k2994 and index 6 held k2993. Neither old
    // key is asked for below.
    copy.replace(5, QStringLiteral("replaced"));
    copy.update(6, [](QString &text) { text = QStringLiteral("updated"); });
    for (const QString &key :
         {u"k0"_s, u"k1500"_s, u"k2999"_s, u"appended"_s, u"replaced"_s, u"updated"_s})
        EXPECT_TRUE(copy.mayHoldKey(key)) << key.toStdString();
    EXPECT_FALSE(list.mayHoldKey(u"appended"_s));
    EXPECT_FALSE(copy.mayHoldKey(u"k3000"_s));
    const Keyed rebuilt = copy.toList();
    EXPECT_TRUE(rebuilt.mayHoldKey(u"updated"_s));
    EXPECT_EQ(rebuilt, copy);
}

} // namespace
// Counts its comparisons: values in a chunk both lists share are never compared.
struct Counted {
    // The comparison count is static, so comparisons made by any list of Counted add to it.
    int value = 0;
    static inline int comparisons = 0;
    friend bool operator==(const Counted &a, const Counted &b)
    {
        ++comparisons;
        return a.value == b.value;
    }
};

TEST(SharedList, ACommonTailIsFoundFromTheBackComparingOnlyWhatIsNotShared)
{
    SharedList<Counted> original;
    for (int i = 0; i < 200; ++i)
        original.append({i});
    SharedList<Counted> grown = original;
    grown.prepend({-1});
    grown.prepend({-2});
    Counted::comparisons = 0;
    EXPECT_EQ(grown.commonSuffix(original), 200);
    // A chunk's worth of comparisons is the most allowed for 200 equal values, so the rest must be
    // matched by their shared chunks.
    EXPECT_LE(Counted::comparisons, int(SharedList<Counted>::kChunk));

    SharedList<Counted> edited = grown;
    edited.edit(100) = {-100};
    // Of 202 values the one at index 100 differs, which leaves indexes 101 to 201, or 101 values,
    // as the common tail.
    EXPECT_EQ(edited.commonSuffix(grown), 101);
    const SharedList<Counted> rebuilt(grown.toList());
    EXPECT_EQ(rebuilt.commonSuffix(grown), 202) << "unshared lists compare by value";
    EXPECT_EQ(original.commonSuffix(grown), 200);
    EXPECT_EQ(SharedList<Counted>().commonSuffix(grown), 0);
}

} // namespace kelvara::values
