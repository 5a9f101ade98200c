// Zoom and pan of a video view: the picture is scaled inside its fitted box, never beyond it.
#include "platform/media/video_view.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::platform::media;

namespace {

// Left half red, right half blue.
QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

QColor shownAt(VideoView &view, QPoint point)
{
    return view.grab().toImage().pixelColor(point);
}

TEST(VideoViewZoomTest, TheTransformScalesThePictureInsideItsBox)
{
    auto track = std::make_shared<MediaTrack>(TrackSource::Camera);
    VideoView view;
    view.resize(400, 400); // a 16:9 frame sits in 0, 87.5 .. 400, 312.5
    view.setTrack(track);
    track->frames()->push(halves({320, 180}));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.paintedFrames() > 0; }));
    EXPECT_EQ(shownAt(view, {300, 200}), QColor(Qt::blue));

    // Twice as large about the left edge: the red half now fills the box.
    view.setViewTransform(QTransform(2, 0, 0, 2, 0, -200));
    EXPECT_EQ(shownAt(view, {300, 200}), QColor(Qt::red));
    // Above and below the box nothing is drawn, though the scaled picture reaches there.
    EXPECT_NE(shownAt(view, {100, 40}), QColor(Qt::red));
    EXPECT_NE(shownAt(view, {100, 360}), QColor(Qt::red));

    view.setCornerRadius(16); // the rounded clip is the box's too
    EXPECT_NE(shownAt(view, {100, 40}), QColor(Qt::red));
    EXPECT_EQ(shownAt(view, {100, 200}), QColor(Qt::red));

    view.setViewTransform({});
    EXPECT_EQ(shownAt(view, {300, 200}), QColor(Qt::blue));
}

} // namespace
