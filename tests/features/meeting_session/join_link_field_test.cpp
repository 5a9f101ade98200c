// The paste-a-link field, driven by keys and clicks: what opens at once and what is refused.
#include "features/meeting_session/ui/prejoin/join_link_field.h"
#include "support/find_child.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/text_fields.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::JoinLinkField;

// Every step drives the shown widget itself: a link of another host is refused with a message, a
// link of our host opens by the button, and a bare code opens by Return.
TEST(JoinLinkField, OpensOurLinksAtOnceAndSaysWhenALinkIsOfAnotherForm)
{
    JoinLinkField field(u"https://kelvara.test"_s);
    field.resize(428, 120);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    QSignalSpy opened(&field, &JoinLinkField::openPrepareRoom);
    QWidget *input = field.field()->input();
    auto *go = childNamed<ui::SvgIconButton>(&field, u"joinLinkGo"_s);
    EXPECT_FALSE(go->isEnabled()) << "nothing to open yet";

    // Same path as one of our links; only the host differs from the one given to the constructor.
    QTest::keyClicks(input, u"https://other.test/room/abc"_s);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 0);
    EXPECT_EQ(field.field()->messageText(), u"Check if the code or link is correct"_s);
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_EQ(field.field()->messageText(), QString()) << "an edit takes the message away";

    // Emptied first, or the keys typed next would join what is left of the refused link.
    field.field()->setText({});
    QTest::keyClicks(input, u"https://kelvara.test/room/abc?invite=x"_s);
    ASSERT_TRUE(go->isEnabled());
    QTest::mouseClick(go, Qt::LeftButton, {}, go->rect().center());
    // Taking the record out brings the spy back to zero, so the count of one further down belongs
    // to the bare code alone.
    ASSERT_EQ(opened.size(), 1);
    const auto args = opened.takeFirst().front().value<models::PrepareRoomArgs>();
    EXPECT_EQ(args.roomLink->roomId, u"abc"_s);
    EXPECT_EQ(args.roomLink->inviteId, u"x"_s);
    EXPECT_FALSE(args.roomEntity) << "the pre-join screen checks the room itself";

    field.field()->setText({});
    QTest::keyClicks(input, u"12345"_s);
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    // A code without any address becomes the room id as it stands.
    EXPECT_EQ(opened.front().front().value<models::PrepareRoomArgs>().roomLink->roomId, u"12345"_s);
}

} // namespace
} // namespace kelvara::testing
