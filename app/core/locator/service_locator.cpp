#include "core/locator/service_locator.h"

#include <cxxabi.h>

#include <cstdlib>

namespace kelvara::core {

std::string serviceTypeName(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

ServiceLocator &ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

void ServiceLocator::addErased(std::type_index type, const std::string &name, Entry entry)
{
    if (m_entries.contains(type))
        throw ServiceLocatorError("ServiceLocator: " + name + " is already registered");
    m_entries.emplace(type, std::move(entry));
    m_order.push_back(type);
}

void ServiceLocator::clear()
{
    m_lifetime = std::make_shared<const int>(0);
    // One at a time: a destructor may still look a service up.
    while (!m_order.empty()) {
        const std::type_index type = m_order.back();
        m_order.pop_back();
        auto found = m_entries.find(type);
        if (found == m_entries.end())
            continue;
        // Out of the map before it dies, so the map is consistent for its destructor.
        const Entry leaving = std::move(found->second);
        m_entries.erase(found);
    }
}

std::shared_ptr<void> ServiceLocator::locateErased(std::type_index type, const std::string &name)
{
    const auto found = m_entries.find(type);
    if (found == m_entries.end())
        throw ServiceLocatorError("ServiceLocator: " + name + " is not registered");
    Entry &entry = found->second;
    switch (entry.kind) {
    case Kind::Factory:
        if (auto made = entry.make())
            return made;
        throw ServiceLocatorError("ServiceLocator: the factory of " + name + " made nothing");
    case Kind::Singleton:
        return entry.object;
    case Kind::LazySingleton:
        break;
    }
    if (entry.object)
        return entry.object;
    if (entry.making)
        throw ServiceLocatorError("ServiceLocator: " + name +
                                  " depends on itself through its lazy singletons");
    entry.making = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{entry.making};
    // The map may grow while the factory runs, but its nodes (and so `entry`) stay put.
    std::shared_ptr<void> made = entry.make();
    if (!made)
        throw ServiceLocatorError("ServiceLocator: the factory of " + name + " made nothing");
    entry.object = std::move(made);
    return entry.object;
}

} // namespace kelvara::core
