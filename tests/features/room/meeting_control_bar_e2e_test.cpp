// The control bar of the meeting page over the local backend and the test media server.
#include "meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/room/ui/room_bottom_controls_desktop_widget.h"
#include "platform/media/media_room.h"
#include "support/png_grab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using platform::media::TrackSource;

// Adds to the page fixture a typed lookup of the bar, a reading of the microphone from the media
// room itself rather than from its button, and a way to send space key events with a chosen
// auto-repeat flag.
class MeetingControlBarE2e : public MeetingPageE2eFixture {
protected:
    room::RoomBottomControlsDesktopWidget *bar() const
    {
        return find<room::RoomBottomControlsDesktopWidget>(u"bottomBar"_s);
    }
    // False also while there is no room, so waiting for true covers both joining and the
    // microphone coming on.
    bool microphoneOn() const
    {
        const auto room = meeting().state().stateRoom.shared();
        return room && room->localParticipant()->isSourceEnabled(TrackSource::Microphone);
    }
    // The key goes to the focused widget, as a real key press would, or to the page when nothing
    // has focus. sendEvent delivers at once, so the event can live on the stack.
    void sendSpace(QEvent::Type type, bool repeat)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : page();
        QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, u" "_s, repeat);
        QApplication::sendEvent(target, &key);
    }
};

TEST_F(MeetingControlBarE2e, EveryItemFitsInsideTheBarAtEveryWidth)
{
    join();
    ASSERT_FALSE(HasFatalFailure());
    // The participant pass has to come first: the moderator right is granted once and stays for
    // the second pass, where the manage button adds one more item to fit.
    for (const bool moderator : {false, true}) {
        if (moderator) {
            ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return find(u"meetingManage"_s)->isVisible(); }, 10000));
        }
        for (const int width : {800, 1000, 1280, 1920}) {
            SCOPED_TRACE(std::to_string(width) + (moderator ? " moderator" : " participant"));
            page()->window()->resize(width, 800);
            // The window and the router's view are both resized, and the short wait lets the
            // layout settle before the bar is measured.
            router().view()->resize(width, 800);
            QTest::qWait(50);
            ASSERT_EQ(bar()->width(), width);
            for (const char *name :
                 {"camera", "microphone", "leave", "moreOptions", "participantsButton", "invite"}) {
                QWidget *item = find(QString::fromLatin1(name));
                ASSERT_NE(item, nullptr) << name;
                EXPECT_TRUE(item->isVisible()) << name;
            }
            // The camera chevron is expected from 1000 pixels up, so among these widths it is
            // hidden at 800 alone.
            EXPECT_EQ(find(u"cameraMenu"_s)->isVisible(), width >= 1000)
                << "no chevron when compact";
            // Hidden widgets, unnamed ones and those whose direct parent is the bar are skipped.
            // The others are mapped into the bar's coordinates, so nested items are checked
            // against the bar and not against their own parent.
            for (QWidget *item : bar()->findChildren<QWidget *>()) {
                if (!item->isVisible() || item->parentWidget()->objectName() == u"bottomBar"_s ||
                    item->objectName().isEmpty())
                    continue;
                const QRect inBar(item->mapTo(bar(), QPoint()), item->size());
                EXPECT_TRUE(bar()->rect().contains(inBar))
                    << item->objectName().toStdString() << " at " << inBar.x() << "+"
                    << inBar.width();
            }
            if (width == 1280 && moderator)
                grabToPng(*bar(), u"control_bar_moderator_1280"_s);
        }
    }
}

TEST_F(MeetingControlBarE2e, AHeldSpaceTogglesTheMicrophoneOnce)
{
    // The lambda runs at once and returns a copy of the current settings with one field changed,
    // so the other settings stay as they were. This comes before joining, so the space key is
    // already enabled when the page opens.
    settings->change([&] {
        core::AppConfigState next = settings->state();
        next.micSpaceKeyEnabled = true;
        return next;
    }());
    join();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return microphoneOn(); }, 5000));
    sendSpace(QEvent::KeyPress, false);
    // A held key arrives as release and press pairs flagged as repeats, between one real press and
    // one real release. A handler that ignored the flag would see six releases here instead of
    // one.
    for (int i = 0; i < 5; ++i) {
        sendSpace(QEvent::KeyRelease, true);
        sendSpace(QEvent::KeyPress, true);
    }
    sendSpace(QEvent::KeyRelease, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !microphoneOn(); }, 5000));
    // A second toggle would turn the microphone on again, so the state is read once more after a
    // pause.
    QTest::qWait(500);
    EXPECT_FALSE(microphoneOn()) << "one release, one toggle";

    // Hidden bars still take the key.
    meeting().add(models::meeting_room_event::SetControlsVisible{false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar()->isVisible(); }, 2000));
    sendSpace(QEvent::KeyPress, false);
    sendSpace(QEvent::KeyRelease, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return microphoneOn(); }, 5000));
}

} // namespace
} // namespace kelvara::testing
