#include "bus_peer.h"

#include "platform/permissions/linux_permission_service.h"

#include <QCoroTask>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using kelvara::platform::CameraPortal;
using kelvara::platform::DeviceKind;
using kelvara::platform::LinuxPermissionService;
using kelvara::platform::PermissionStatus;
using kelvara::testing::BusPeer;

namespace {

const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;

// The desktop portal's camera access as a test sets it: whether a camera is there, what the
// user answers (a response code, or something malformed), and whether that answer waits.
class FakeCameraPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Camera")
    Q_PROPERTY(bool IsCameraPresent READ isCameraPresent)
public:
    bool cameraPresent = true;
    QVariant response = 0U;
    bool holdResponse = false;
    QString handleInstead; // as older portals do, a request object at another path
    int accessCalls = 0;
    QString lastHandle;
    QDBusConnection *bus = nullptr;

    [[nodiscard]] bool isCameraPresent() const { return cameraPresent; }
    void respond(const QString &path, const QVariant &code)
    {
        auto signal =
            QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        signal << code << QVariantMap{};
        bus->send(signal);
    }

public Q_SLOTS:
    QDBusObjectPath AccessCamera(const QVariantMap &options)
    {
        ++accessCalls;
        QString sender = message().service().mid(1).replace(u'.', u'_');
        lastHandle = handleInstead.isEmpty()
                         ? u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' +
                               options.value(u"handle_token"_s).toString()
                         : handleInstead;
        // The answer comes after the call's reply, as the user decides.
        if (!holdResponse)
            QTimer::singleShot(0, this, [this, path = lastHandle] { respond(path, response); });
        return QDBusObjectPath(lastHandle);
    }
};

class LinuxPermissionServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!BusPeer::sessionBusAvailable())
            GTEST_SKIP() << "no session bus";
        peer = std::make_unique<BusPeer>(service, kPortalPath, &portal);
        ASSERT_TRUE(peer->isServing());
        portal.bus = &peer->bus();
    }

    // Runs a request to its end; nothing when it does not end in time.
    std::optional<PermissionStatus> requested(LinuxPermissionService &permissions, DeviceKind kind,
                                              const std::function<void()> &meanwhile = {})
    {
        std::optional<PermissionStatus> answer;
        auto run = [&]() -> QCoro::Task<> { answer = co_await permissions.request(kind); };
        auto task = run();
        if (meanwhile && QTest::qWaitFor([&] { return !portal.lastHandle.isEmpty(); }, 3000))
            meanwhile();
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 3000))
            return std::nullopt;
        return answer;
    }

    const QString service = BusPeer::uniqueServiceName(u"portal"_s);
    FakeCameraPortal portal;
    std::unique_ptr<BusPeer> peer;
};

TEST_F(LinuxPermissionServiceTest, APlainProgramHasBothDevicesWithoutAsking)
{
    LinuxPermissionService permissions({false, service});
    for (const DeviceKind kind : {DeviceKind::Camera, DeviceKind::Microphone}) {
        EXPECT_EQ(QCoro::waitFor(permissions.status(kind)), PermissionStatus::Granted);
        EXPECT_EQ(requested(permissions, kind), PermissionStatus::Granted);
    }
    EXPECT_EQ(portal.accessCalls, 0);
}

struct PortalCase {
    const char *name;
    bool cameraPresent;
    QVariant response;
    PermissionStatus expected;
    int accessCalls;
};

class SandboxedCameraTest : public LinuxPermissionServiceTest,
                            public ::testing::WithParamInterface<PortalCase> {};

TEST_P(SandboxedCameraTest, ThePortalDecidesForTheCamera)
{
    const auto &c = GetParam();
    portal.cameraPresent = c.cameraPresent;
    portal.response = c.response;
    LinuxPermissionService permissions({true, service});
    EXPECT_EQ(QCoro::waitFor(permissions.status(DeviceKind::Camera)), PermissionStatus::Denied);
    EXPECT_EQ(requested(permissions, DeviceKind::Camera), c.expected) << c.name;
    EXPECT_EQ(portal.accessCalls, c.accessCalls) << c.name;
    // The microphone comes with the sandbox.
    EXPECT_EQ(requested(permissions, DeviceKind::Microphone), PermissionStatus::Granted);
    // A grant holds for the run, without asking again.
    const bool granted = c.expected == PermissionStatus::Granted;
    EXPECT_EQ(QCoro::waitFor(permissions.status(DeviceKind::Camera)) == PermissionStatus::Granted,
              granted);
    if (granted) {
        EXPECT_EQ(requested(permissions, DeviceKind::Camera), PermissionStatus::Granted);
        EXPECT_EQ(portal.accessCalls, c.accessCalls);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SandboxedCameraTest,
    ::testing::Values(PortalCase{"allowed", true, 0U, PermissionStatus::Granted, 1},
                      PortalCase{"the user said no", true, 1U, PermissionStatus::Denied, 1},
                      PortalCase{"refused without asking", true, 2U,
                                 PermissionStatus::PermanentlyDenied, 1},
                      PortalCase{"malformed answer", true, u"yes"_s, PermissionStatus::Denied, 1},
                      PortalCase{"no camera", false, 0U, PermissionStatus::Restricted, 0}));

// Portals older than the request paths made from the token answer at a path of their own; as
// the user decides, the answer comes once the call has returned.
TEST_F(LinuxPermissionServiceTest, AnOlderPortalsRequestPathIsFollowed)
{
    portal.holdResponse = true;
    portal.handleInstead = u"/org/freedesktop/portal/desktop/request/old/1"_s;
    LinuxPermissionService permissions({true, service});
    const auto answer = requested(permissions, DeviceKind::Camera, [&] {
        // Nothing here shows the call's reply read: this covers its way back to the service
        // before the user answers, as with a person at a portal.
        QTest::qWait(100);
        portal.respond(portal.lastHandle, 0U);
    });
    EXPECT_EQ(answer, PermissionStatus::Granted);
}

TEST_F(LinuxPermissionServiceTest, TwoRequestsAtOnceAskTheUserOnce)
{
    portal.holdResponse = true;
    LinuxPermissionService permissions({true, service});
    std::optional<PermissionStatus> second;
    auto other = [&]() -> QCoro::Task<> {
        second = co_await permissions.request(DeviceKind::Camera);
    };
    const auto first = requested(permissions, DeviceKind::Camera, [&] {
        auto task = other(); // waits for the first one's answer at once
        portal.respond(portal.lastHandle, 0U);
        EXPECT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 3000));
    });
    EXPECT_EQ(first, PermissionStatus::Granted);
    EXPECT_EQ(second, PermissionStatus::Granted);
    EXPECT_EQ(portal.accessCalls, 1);
}

// Only the portal's own connection answers: someone else's Response on the request's path is
// not taken for the user's.
TEST_F(LinuxPermissionServiceTest, AnAnswerFromAnotherConnectionIsIgnored)
{
    portal.holdResponse = true;
    FakeCameraPortal stranger;
    BusPeer strangerPeer(BusPeer::uniqueServiceName(u"stranger"_s), kPortalPath, &stranger);
    ASSERT_TRUE(strangerPeer.isServing());
    stranger.bus = &strangerPeer.bus();

    LinuxPermissionService permissions({true, service});
    const auto answer = requested(permissions, DeviceKind::Camera, [&] {
        stranger.respond(portal.lastHandle, 0U);
        // Nothing shows the stranger's answer read and ignored: this covers its delivery, which
        // no order ties to the portal's.
        QTest::qWait(100);
        portal.respond(portal.lastHandle, 1U);
    });
    EXPECT_EQ(answer, PermissionStatus::Denied);
}

TEST_F(LinuxPermissionServiceTest, WithoutAPortalOrWhenItGoesTheCameraIsDenied)
{
    LinuxPermissionService nobody({true, BusPeer::uniqueServiceName(u"nobody"_s)});
    EXPECT_EQ(requested(nobody, DeviceKind::Camera), PermissionStatus::Denied);

    portal.holdResponse = true;
    LinuxPermissionService permissions({true, service});
    EXPECT_EQ(requested(permissions, DeviceKind::Camera, [&] { peer->leave(); }),
              PermissionStatus::Denied);
}

} // namespace

#include "linux_permission_service_test.moc"
