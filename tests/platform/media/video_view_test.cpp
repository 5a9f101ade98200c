/*
 * Checks how video frames travel from a source to the pixels of a widget. Frames are pushed into a
 * track's frame source, which keeps the newest one and notifies the view, and the view fits,
 * mirrors and rounds it when painting. Flat or two-coloured frames make the result readable from
 * single pixels. The tests wait for a paint or for a colour on screen before they compare, because
 * pushing does not paint at once.
 */
#include "platform/media/video_view.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support_media/in_process_local_track.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

QImage halves(QSize size)
{
    // Left half red, right half blue: shows mirroring.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y) {
        // The division rounds down, so an odd width gives the spare column to blue: 5 columns are
        // 2 red and 3 blue.
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

TEST(VideoFrameSourceTest, PushesFromAnotherThreadCoalesceToTheNewestFrame)
{
    VideoFrameSource source;
    int notifications = 0;
    QObject::connect(&source, &VideoFrameSource::frameReady, &source, [&] { ++notifications; });
    QThread *producer = QThread::create([&] {
        for (int i = 1; i <= 200; ++i) {
            QImage frame(4, 4, QImage::Format_RGB32);
            // The red channel carries the number of the push, so the last frame can be recognised
            // as (200, 0, 0).
            frame.fill(QColor(i, 0, 0));
            source.push(frame);
        }
    });
    producer->start();
    // Blocks this thread until all 200 pushes are done. Notifications for it can only be delivered
    // by settle() afterwards, which is why fewer than 200 must arrive. The thread must also have
    // finished before it is deleted.
    producer->wait();
    delete producer;
    kelvara::testing::ManualClock::settle(); // every notification the pushes posted
    EXPECT_GT(notifications, 0);
    EXPECT_EQ(source.framesPushed(), 200u);
    EXPECT_LT(notifications, 200);
    EXPECT_EQ(source.latest().pixelColor(0, 0), QColor(200, 0, 0));
}

TEST(VideoViewTest, FitsTheFrameInsideAndCentresIt)
{
    struct Case {
        QSize view;
        QSize frame;
        QRectF expected;
    };
    // The smaller of the two scales wins. For 1280x720 in 400x400 it is 400/1280, giving a height
    // of 225 and a margin of (400 - 225) / 2 = 87.5, kept as a fraction. In 320x90 it is 90/720,
    // giving a width of 160 and 80 at each side. The 16x9 frame is scaled up to fill the view.
    for (const auto &c : {Case{{400, 400}, {1280, 720}, {0, 87.5, 400, 225}},
                          Case{{320, 90}, {1280, 720}, {80, 0, 160, 90}},
                          Case{{160, 90}, {16, 9}, {0, 0, 160, 90}}}) {
        auto track = std::make_shared<MediaTrack>(TrackSource::ScreenShareVideo);
        VideoView view;
        view.resize(c.view);
        view.setTrack(track);
        // Pushed before the view is shown, so the first paint can already have a frame.
        track->frames()->push(halves(c.frame));
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.paintedFrames() > 0; }));
        EXPECT_EQ(view.frameRect(), c.expected) << c.view.width() << "x" << c.view.height();
    }
}

TEST(VideoViewTest, MirrorsOnlyThisMachinesFrontCamera)
{
    // Reports each device id as present, so these tracks do not depend on the machine's cameras.
    auto exists = [](const QString &) { return true; };
    auto front =
        std::make_shared<InProcessLocalTrack>(TrackSource::Camera, CameraCaptureOptions{}, exists);
    CameraCaptureOptions backOptions;
    backOptions.position = CameraPosition::Back;
    auto back = std::make_shared<InProcessLocalTrack>(TrackSource::Camera, backOptions, exists);
    // A plain MediaTrack with the same source: being a camera is not enough to be mirrored.
    auto remote = std::make_shared<MediaTrack>(TrackSource::Camera);

    VideoView view;
    view.resize(160, 90);
    view.setCornerRadius(16);
    // One view takes the three tracks in turn, so mirroring must follow the current track and not
    // stick from the one before.
    view.setTrack(front);
    EXPECT_TRUE(view.isMirrored());
    view.setTrack(back);
    EXPECT_FALSE(view.isMirrored());
    view.setTrack(remote);
    EXPECT_FALSE(view.isMirrored());

    view.setTrack(front);
    front->frames()->push(halves({160, 90}));
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.paintedFrames() > 0; }));
    const QImage shown = view.grab().toImage();
    // The frame is red up to x = 79. Mirrored, x = 40 shows blue and x = 120 red; both points are
    // at mid height, clear of the rounded corners.
    EXPECT_EQ(shown.pixelColor(40, 45), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(120, 45), QColor(Qt::red));
    kelvara::testing::grabToPng(view, u"video_view_mirrored_front_camera"_s);
}

// What the window shows, as composed from its partial repaints: grab() would paint it anew.
QImage onScreen(QWidget &window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

TEST(VideoViewTest, RoundedFramesRepaintInPlaceWithTheCornersShowingWhatIsUnder)
{
    QWidget window;
    // The window paints itself green, so green shows wherever the view leaves a pixel unpainted.
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::green);
    window.setPalette(palette);
    window.resize(200, 120);
    auto *view = new VideoView(&window);
    view->setGeometry(window.rect());
    view->setCornerRadius(12);
    auto track = std::make_shared<MediaTrack>(TrackSource::Camera);
    view->setTrack(track);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case {
        QSize frame; // 200x112 is made at the view's size (letterboxed), the others are scaled
        QColor colour;
        QRect drawn; // where the frame lands, on whole pixels
    };
    // A 200x112 frame in a 200x120 view leaves 8 rows, 4 above and 4 below.
    const QRect asMade(0, 4, 200, 112);
    // The order matters, as each frame is painted over the last: the same size twice, then changes
    // between frames drawn as made and scaled ones. 160x90 scales by 1.25 to 200x112.5 at 3.75,
    // which lands on the same whole pixels as asMade. The cyan square is narrower and reaches row
    // 0, so the white frame after it must clear that row again.
    for (const auto &c :
         {Case{{200, 112}, Qt::red, asMade}, Case{{200, 112}, Qt::blue, asMade},
          Case{{160, 90}, Qt::yellow, {0, 4, 200, 112}}, Case{{200, 112}, Qt::magenta, asMade},
          Case{{120, 120}, Qt::cyan, {40, 0, 120, 120}}, Case{{200, 112}, Qt::white, asMade}}) {
        QImage frame(c.frame, QImage::Format_RGB32);
        frame.fill(c.colour);
        track->frames()->push(frame);
        const QPoint middle = c.drawn.center();
        // No colour occurs twice in the list, so a frame left from an earlier case cannot end the
        // wait.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return onScreen(window).pixelColor(middle) == c.colour;
        })) << qPrintable(c.colour.name());
        const QImage shown = onScreen(window);
        const std::string colour = c.colour.name().toStdString();
        // The rows of the rounded corners, between them, and the first and last rows.
        for (const QPoint inside :
             {QPoint(middle.x(), c.drawn.top()), QPoint(middle.x(), c.drawn.top() + 6),
              QPoint(middle.x(), c.drawn.bottom()), QPoint(c.drawn.left() + 1, middle.y()),
              QPoint(c.drawn.right() - 1, c.drawn.bottom() - 14)}) {
            EXPECT_EQ(shown.pixelColor(inside), c.colour)
                << colour << " at " << inside.x() << "," << inside.y();
        }
        for (const QPoint outside :
             {c.drawn.topLeft(), c.drawn.topRight(), c.drawn.bottomLeft(), c.drawn.bottomRight()}) {
            // The outermost pixel of each corner lies outside the arc and must show the window,
            // even though earlier frames were painted around it.
            EXPECT_EQ(shown.pixelColor(outside), QColor(Qt::green)) << colour;
        }
        // Only letterboxed frames have a bar above them; the cyan square starts at row 0 and is
        // skipped.
        if (c.drawn.top() > 0) {
            EXPECT_EQ(shown.pixelColor(middle.x(), 0), QColor(Qt::green)) << colour;
        }
    }
}

} // namespace
