#include "composition/user_notices.h"

#include "core/holders/notification_bloc.h"
#include "core/storage/json_box.h"
#include "platform/secure_store/fallback_secure_store.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

class NoKeychain final : public platform::SecureStore {
public:
    QCoro::Task<platform::SecureResult<std::optional<QString>>> read(QString) override
    {
        co_return std::unexpected(unreachable());
    }
    QCoro::Task<platform::SecureResult<void>> write(QString, QString) override
    {
        co_return std::unexpected(unreachable());
    }
    QCoro::Task<platform::SecureResult<void>> remove(QString) override
    {
        co_return std::unexpected(unreachable());
    }

private:
    static platform::SecureStoreError unreachable()
    {
        return {platform::SecureStoreError::Kind::Unreachable, u"no secret service"_s};
    }
};

TEST(UserNotices, NoKeychainAndUnwritableSettingsAreEachToldOnce)
{
    core::ServiceLocator locator;
    auto notices = std::make_shared<core::NotificationBloc>();
    locator.addInstance(notices);

    platform::FallbackSecureStore secrets(std::make_unique<NoKeychain>());
    composition::tellWhenKeychainIsMissing(secrets, locator);
    ASSERT_TRUE(QCoro::waitFor(secrets.write(u"token"_s, u"t"_s)).has_value()) << "kept in memory";
    QCoro::waitFor(secrets.write(u"refresh"_s, u"r"_s));
    ASSERT_EQ(notices->state().alerts.size(), 1);
    EXPECT_TRUE(notices->state().alerts[0].title.contains(u"sign in again"_s) ||
                notices->state().alerts[0].title.contains(u"войти снова"_s));

    QTemporaryDir home;
    QFile blocker(home.filePath(u"data"_s)); // a file where the settings folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto worker = std::make_shared<core::SerialWorker>(u"test-notices"_s);
    auto box = QCoro::waitFor(core::JsonBox::open(worker, home.filePath(u"data/app"_s), u"p"_s));
    ASSERT_TRUE(box.has_value()) << "the start goes on";
    composition::tellWhenSettingsAreNotKept(locator);
    QCoro::waitFor((*box)->put("a", 1));
    QCoro::waitFor((*box)->put("b", 2));
    EXPECT_EQ(notices->state().alerts.size(), 2);
    core::JsonBox::onChangesNotKept({});
}

} // namespace
} // namespace kelvara::testing
