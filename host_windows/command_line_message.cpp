#include "command_line_message.h"

#include "host_names.h"
#include "utf8.h"

#include <string_view>

namespace kelvara::host {

std::string encodeCommandLine(const std::vector<std::string> &arguments)
{
    std::string payload;
    for (const std::string &argument : arguments) {
        payload += argument;
        payload += '\0';
    }
    return payload;
}

std::optional<std::vector<std::string>> decodeCommandLine(const COPYDATASTRUCT &message)
{
    if (message.dwData != kCommandLineTag || message.cbData > kMaxCommandLineBytes)
        return std::nullopt;
    if (message.cbData == 0)
        return std::vector<std::string>{};
    if (!message.lpData)
        return std::nullopt;
    const std::string_view payload(static_cast<const char *>(message.lpData), message.cbData);
    if (payload.back() != '\0')
        return std::nullopt;
    std::vector<std::string> arguments;
    for (std::size_t begin = 0; begin < payload.size();) {
        const std::size_t end = payload.find('\0', begin);
        const std::string_view argument = payload.substr(begin, end - begin);
        if (!isValidUtf8(argument))
            return std::nullopt;
        arguments.emplace_back(argument);
        begin = end + 1;
    }
    return arguments;
}

} // namespace kelvara::host
