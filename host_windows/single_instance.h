#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kelvara::host {

// One running program per user session. The first start owns a named mutex for its life;
// a later one hands its command line to the running window and ends.
class SingleInstance {
public:
    enum class Role { Primary, HandedOver, Failed };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Waits up to 10 s for the owner's window (it may be starting at this moment); Primary
    // also when the owner ended meanwhile.
    Role claimOrHandOver(const std::vector<std::string> &arguments);

private:
    HANDLE m_mutex = nullptr;
    bool m_owned = false;
};

} // namespace kelvara::host
