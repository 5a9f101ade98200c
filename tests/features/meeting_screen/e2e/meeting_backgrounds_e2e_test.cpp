// The background picker's place on the meeting page, end to end: offered to a signed-in user in
// the bottom bar (the app bar on a phone), never to a guest, whose choice the backend would not
// keep.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"
#include "features/meeting_screen/e2e/on_handset.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "support/png_grab.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

constexpr const char *kUpdateSelected = "/kelvara.v1.AuthService/UpdateSelectedBackground";

class MeetingBackgroundsE2e : public MeetingPageE2eFixture {
protected:
    // Whether the bar offers the picker once the meeting knows who we are.
    bool offered(const QString &bar = u"bottomBar"_s)
    {
        // Our metadata, which says whether we are a guest, comes with the room.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !room::localParticipantMetaOf(meeting().state()).displayName.isEmpty(); },
            kStateWaitMs));
        QWidget *open = find(u"backgrounds"_s);
        QWidget *holder = find(bar);
        return open && open->isVisible() && holder && holder->isAncestorOf(open);
    }
};

using HandsetBackgroundsE2e = OnHandset<MeetingBackgroundsE2e>;

TEST_F(MeetingBackgroundsE2e, ASignedInUserIsOfferedThePicker)
{
    ASSERT_NO_FATAL_FAILURE(join());
    EXPECT_TRUE(offered());
    grabToPng(*find(u"bottomBar"_s), u"meeting_bottom_bar_backgrounds"_s);
}

TEST_F(MeetingBackgroundsE2e, AGuestGetsNoPickerAndSendsNoChoice)
{
    ASSERT_NO_FATAL_FAILURE(join(kRoom, true));
    EXPECT_FALSE(offered());
    EXPECT_EQ(faults().count(kUpdateSelected), 0);
}

TEST_F(HandsetBackgroundsE2e, APhoneOffersThePickerInTheAppBarAndNeverToAGuest)
{
    ASSERT_NO_FATAL_FAILURE(join());
    EXPECT_TRUE(offered(u"compactRoomAppBar"_s));
    grabToPng(*find(u"compactRoomAppBar"_s), u"handset_app_bar_backgrounds"_s);
}

TEST_F(HandsetBackgroundsE2e, APhonesGuestGetsNoPicker)
{
    ASSERT_NO_FATAL_FAILURE(join(kRoom, true));
    EXPECT_FALSE(offered(u"compactRoomAppBar"_s));
}

} // namespace
} // namespace kelvara::testing
