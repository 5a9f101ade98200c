#include "base/values/json_form.h"
#include "core/config/app_start_bloc.h"
#include "core/config/core_assets.h"

#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

Json shippedDocument()
{
    initCoreAssets();
    QFile asset(QString::fromLatin1(kNetworkConfigAsset));
    EXPECT_TRUE(asset.open(QIODevice::ReadOnly));
    return Json::parse(asset.readAll().toStdString());
}

TEST(ServerConfigJson, TheShippedDocumentReadsAndWritesBackInKeyOrder)
{
    const Json document = shippedDocument();
    const auto model = serverConfigFromJson(document);
    ASSERT_TRUE(model.has_value()) << toText(model.error()).toStdString();
    EXPECT_EQ(serverConfigToJson(*model).dump(), document.dump());
    const ServerConfig config = toServerConfig(*model);
    EXPECT_EQ(config.roomChatUrl, QString::fromStdString(document["roomChatUrl"]));
    EXPECT_EQ(config.userServicePort, document["userServicePort"].get<int>());
}

TEST(ServerConfigJson, PortsMustBeNumbersAndEveryKeyIsRequired)
{
    Json document = shippedDocument();
    document["roomServicePort"] = 8443.0;
    EXPECT_EQ(serverConfigFromJson(document)->roomServicePort, 8443);

    struct Case {
        const char *key;
        Json value; // null: the key is removed
        const char16_t *message;
    };
    const Case cases[] = {
        {"roomServicePort", "443", u"Expected a number, got string"},
        {"userServiceHost", 5, u"Expected a text, got number"},
        {"apiVersionName", Json(), u"Required keys are missing: apiVersionName"},
        {"retryCount", Json(), u"Required keys are missing: retryCount"},
    };
    for (const Case &c : cases) {
        Json broken = shippedDocument();
        if (c.value.is_null())
            broken.erase(c.key);
        else
            broken[c.key] = c.value;
        const auto read = serverConfigFromJson(broken);
        ASSERT_FALSE(read.has_value()) << c.key;
        EXPECT_EQ(read.error().as<JsonFormatFailure>()->message, QString::fromUtf16(c.message))
            << c.key;
    }
}

class AppStartBlocTest : public ::testing::Test {
protected:
    QString writeConfig(const QByteArray &text)
    {
        QString path = m_dir.filePath(u"network_config.json"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    void load(AppStartBloc &bloc)
    {
        bloc.add(AppStartLoad{});
        QCoro::waitFor([](AppStartBloc &b) -> QCoro::Task<> {
            while (std::holds_alternative<ConfigInitial>(b.state()))
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }(bloc));
    }

    QTemporaryDir m_dir;
    ServiceLocator m_locator;
};

TEST_F(AppStartBlocTest, TheShippedAssetIsLoadedAndRegisteredBeforeFetched)
{
    initCoreAssets();
    AppStartBloc bloc(m_locator, std::nullopt);
    EXPECT_EQ(getLoadedServerConfig(bloc.state()), std::nullopt);
    bool registeredWhenFetched = false;
    QObject receiver;
    bloc.watch(&receiver, [&](const ConfigCubitState &state) {
        if (std::holds_alternative<ConfigFetched>(state))
            registeredWhenFetched = m_locator.isRegistered<ServerConfig>();
    });
    load(bloc);
    ASSERT_TRUE(std::holds_alternative<ConfigFetched>(bloc.state()));
    EXPECT_TRUE(registeredWhenFetched);
    EXPECT_EQ(*m_locator.locate<ServerConfig>(), getLoadedServerConfig(bloc.state()));
}

TEST_F(AppStartBlocTest, ABrokenOverrideFailsWithAMessageAndCanBeRetried)
{
    const QString path = writeConfig("{\"kelvaraMainUrl\": ");
    AppStartBloc bloc(m_locator, path);
    load(bloc);
    ASSERT_TRUE(std::holds_alternative<ConfigFailed>(bloc.state()));
    EXPECT_FALSE(m_locator.isRegistered<ServerConfig>());

    Json fixed = shippedDocument();
    fixed["kelvaraMainUrl"] = "http://127.0.0.1:8080";
    writeConfig(QByteArray::fromStdString(fixed.dump()));
    load(bloc);
    ASSERT_TRUE(std::holds_alternative<ConfigFetched>(bloc.state()));
    EXPECT_EQ(m_locator.locate<ServerConfig>()->kelvaraMainUrl, u"http://127.0.0.1:8080"_s);
}

TEST_F(AppStartBlocTest, AMissingOverrideFileFails)
{
    AppStartBloc bloc(m_locator, m_dir.filePath(u"absent.json"_s));
    load(bloc);
    EXPECT_TRUE(std::holds_alternative<ConfigFailed>(bloc.state()));
}

TEST(ConfigCubitStateTest, FetchedComparesConfigAndDeviceByIdentity)
{
    ConfigFetched fetched;
    fetched.config = std::make_shared<const ServerConfigResponse>();
    fetched.deviceInfo = std::make_shared<const DeviceInfo>();
    EXPECT_EQ(ConfigCubitState{fetched}, ConfigCubitState{fetched});
    ConfigFetched sameContent = fetched;
    sameContent.config = std::make_shared<const ServerConfigResponse>(*fetched.config);
    EXPECT_NE(ConfigCubitState{sameContent}, ConfigCubitState{fetched});
    sameContent = fetched;
    sameContent.deviceInfo = std::make_shared<const DeviceInfo>(*fetched.deviceInfo);
    EXPECT_NE(ConfigCubitState{sameContent}, ConfigCubitState{fetched});
    EXPECT_EQ(getLoadedServerConfig(ConfigFetched{}), std::nullopt);
}

} // namespace
} // namespace kelvara::core
