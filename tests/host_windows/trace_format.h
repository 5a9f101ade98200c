#pragma once

// The one form in which the fake engine writes argument lists and the driver expects them:
// ["a","b"], the UTF-8 bytes as they came, quotes, backslashes and control characters escaped.
#include <cstdio>
#include <string>
#include <vector>

namespace kelvara::rig {

inline std::string quotedList(const std::vector<std::string> &texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        out += '"';
        for (const char c : texts[i]) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20 || byte == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
        out += '"';
    }
    return out + "]";
}

} // namespace kelvara::rig
