#include "support/backend_fixture.h"
#include "support/hostile_http_server.h"

#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/images/network_image_loader.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>
#include <httplib.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 54-byte file whose header claims a 30000 x 30000 picture: decoding it unchecked would
// allocate gigabytes.
QByteArray bitmapBomb()
{
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(54, header.data() + 2);
    qToLittleEndian<quint32>(54, header.data() + 10);
    qToLittleEndian<quint32>(40, header.data() + 14);
    qToLittleEndian<qint32>(30000, header.data() + 18);
    qToLittleEndian<qint32>(30000, header.data() + 22);
    qToLittleEndian<quint16>(1, header.data() + 26);
    qToLittleEndian<quint16>(24, header.data() + 28);
    return header;
}

class NetworkImages : public kelvara::testing::BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(kelvara::backend::LocalBackend &backend) override
    {
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const std::string png = pngOf(red).toStdString(), bomb = bitmapBomb().toStdString();
        backend.http().Get("/pictures/red.png",
                           [png](const httplib::Request &, httplib::Response &r) {
                               r.set_content(png, "image/png");
                           });
        backend.http().Get("/pictures/bomb.bmp",
                           [bomb](const httplib::Request &, httplib::Response &r) {
                               r.set_content(bomb, "image/png");
                           });
        backend.http().Get("/pictures/text", [](const httplib::Request &, httplib::Response &r) {
            r.set_content("not a picture", "text/plain");
        });
    }
    QUrl at(const QString &path) const { return addresses().httpBase().resolved(QUrl(path)); }

    std::optional<QImage> load(const QUrl &url)
    {
        std::optional<QImage> result;
        QObject context;
        NetworkImageLoader::shared().load(url, &context,
                                          [&](const QImage &image) { result = image; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000))
            << url.toString().toStdString();
        return result;
    }
};
} // namespace

TEST_F(NetworkImages, DecodesPicturesAndRefusesEverythingElse)
{
    const auto red = load(at(u"/pictures/red.png"_s));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->size(), QSize(8, 8));
    EXPECT_EQ(red->pixelColor(4, 4), QColor(Qt::red));
    const QUrl refused[] = {at(u"/pictures/bomb.bmp"_s), at(u"/pictures/text"_s),
                            at(u"/pictures/missing.png"_s), QUrl(u"file:///etc/hostname"_s),
                            QUrl(u"ftp://127.0.0.1/x.png"_s)};
    for (const auto &url : refused) {
        const auto image = load(url);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isNull()) << url.toString().toStdString();
    }
}

TEST_F(NetworkImages, AHostileServerGivesNoPictureAndNoOtherHostIsAsked)
{
    kelvara::testing::HostileHttpServer hostile;
    kelvara::testing::HostileHttpServer elsewhere("127.0.0.2");
    hostile.redirectTo(elsewhere.url(u"/json"_s));
    load(at(u"/pictures/red.png"_s)); // the HTTP thread and its buffers exist now
    for (const QString &path : {u"/endless"_s, u"/huge"_s, u"/redirect"_s}) {
        const long long before = kelvara::testing::residentBytes();
        kelvara::testing::resetPeakResident();
        const auto image = load(hostile.url(path));
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isNull()) << path.toStdString();
        // The cap is 10 MB.
        if (kelvara::testing::kResidentFiguresHold) {
            EXPECT_LT(kelvara::testing::peakResidentBytes() - before, 32LL * 1024 * 1024)
                << path.toStdString();
        }
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

// Over https the picture is signed by the local backend's throwaway CA, trusted only through
// KELVARA_CA_FILE.
class NetworkImagesOverTls : public NetworkImages {
protected:
    bool useTls() const override { return true; }
};

TEST_F(NetworkImagesOverTls, LoadsPicturesSignedByTheConfiguredCa)
{
    ASSERT_EQ(at(u"/"_s).scheme(), u"https"_s);
    qputenv("KELVARA_CA_FILE", addresses().caCertificatePath.toLocal8Bit());
    const auto red = load(at(u"/pictures/red.png"_s));
    qunsetenv("KELVARA_CA_FILE");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->size(), QSize(8, 8));
}

TEST(DecodeImageLimited, RefusesPicturesBeyondTheLimit)
{
    QImage picture(2000, 2000, QImage::Format_ARGB32); // 16 MB decoded
    picture.fill(Qt::green);
    const QByteArray big = pngOf(picture);
    EXPECT_TRUE(decodeImageLimited(big, 8).isNull());
    EXPECT_EQ(decodeImageLimited(big, 64).size(), QSize(2000, 2000));
    EXPECT_TRUE(decodeImageLimited("garbage", 64).isNull());
}

TEST_F(NetworkImages, AvatarShowsTheAddressUnlessAnImageIsGiven)
{
    UserAvatar fromUrl(u"Anna"_s, 20);
    fromUrl.setImageUrl(at(u"/pictures/red.png"_s).toString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fromUrl.shownImage().isNull(); }, 5000));

    // The picture is kept now, so the loader answers in the order it was asked: once a later
    // ask is answered, the earlier answers are in.
    const auto earlierAnswersAreIn = [&] { return load(at(u"/pictures/red.png"_s)).has_value(); };
    UserAvatar given(u"Anna"_s, 20);
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    given.setImage(blue);
    given.setImageUrl(at(u"/pictures/red.png"_s).toString());
    ASSERT_TRUE(earlierAnswersAreIn());
    EXPECT_EQ(given.shownImage().pixelColor(0, 0), QColor(Qt::blue));

    // A loader answer for a widget that is gone reaches nobody.
    bool called = false;
    {
        QObject context;
        NetworkImageLoader::shared().load(at(u"/pictures/red.png"_s), &context,
                                          [&](const QImage &) { called = true; });
    }
    ASSERT_TRUE(earlierAnswersAreIn());
    EXPECT_FALSE(called);
}
