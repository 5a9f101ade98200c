#include "core/config/network_config_location.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
constexpr auto kOption = "--network-config"_L1;
constexpr auto kOptionWithValue = "--network-config="_L1;
} // namespace

std::optional<QString> networkConfigOverride(const QStringList &entryArguments,
                                             const QProcessEnvironment &environment)
{
    for (qsizetype i = 0; i < entryArguments.size(); ++i) {
        const QString &argument = entryArguments.at(i);
        if (argument.startsWith(kOptionWithValue)) {
            const QString path = argument.mid(kOptionWithValue.size());
            if (!path.isEmpty())
                return path;
        } else if (argument == kOption && i + 1 < entryArguments.size()) {
            return entryArguments.at(i + 1);
        }
    }
    const QString fromEnvironment = environment.value(u"KELVARA_NETWORK_CONFIG"_s);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return std::nullopt;
}

QStringList withoutNetworkConfigOption(const QStringList &entryArguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < entryArguments.size(); ++i) {
        const QString &argument = entryArguments.at(i);
        if (argument.startsWith(kOptionWithValue))
            continue;
        if (argument == kOption) {
            ++i;
            continue;
        }
        rest.append(argument);
    }
    return rest;
}

} // namespace kelvara::core
