#pragma once

#include <map>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace kelvara::backend {

// "/files/<id>": downloads as a file server answers them, for the client's downloads. A file
// not put answers 404.
class ServedFiles {
public:
    struct File {
        std::string body{};
        std::string disposition{}; // the Content-Disposition header; none when empty
        bool cutShort = false;     // declares the whole length, sends half and drops the connection
    };

    void put(const std::string &id, File file);
    void install(httplib::Server &server);
    // Downloads asked for, since the start.
    [[nodiscard]] int requests() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, File> m_files;
    int m_requests = 0;
};

} // namespace kelvara::backend
