#include "core/config/server_config_loader.h"

#include "base/values/json_form.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcConfig, "kelvara.config")

struct Document {
    QByteArray text;
    QString error; // names the file when it cannot be read
};

Document readDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, u"cannot read "_s + path + u": "_s + file.errorString()};
    return {file.readAll(), {}};
}
} // namespace

FailureOr<ServerConfigModel> serverConfigFromJson(const Json &json)
{
    return readJson<ServerConfigModel>(json);
}

Json serverConfigToJson(const ServerConfigModel &model)
{
    return toJson(model);
}

ServerConfigResponse toServerConfigResponse(const ServerConfigLoadResult &result)
{
    return {toServerConfig(result.model)};
}

QCoro::Task<FailureOr<ServerConfigLoadResult>>
loadAssetNetworkConfig(std::optional<QString> overrideFile)
{
    QString path = QString::fromLatin1(kNetworkConfigAsset);
    if (overrideFile)
        path = *overrideFile;
    auto reading = QtConcurrent::run(readDocument, path);
    const Document document = co_await reading;
    if (!document.error.isEmpty())
        co_return failureOf(UnexpectedFailure{document.error});
    auto model = readJsonText<ServerConfigModel>(document.text);
    if (!model)
        co_return failureOf(model.error());
    co_return ServerConfigLoadResult{std::move(*model), ConfigType::network};
}

QCoro::Task<FailureOr<ServerConfigResponse>> loadRemoteConfig()
{
    const Failure failure = UnimplementedFailure{};
    qCDebug(lcConfig).noquote() << u"Remote config loading failed: "_s + toText(failure);
    co_return failureOf(failure);
}

} // namespace kelvara::core
