#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvara::core {

// A lookup of a type that was never registered, a second registration of a type, or a cycle
// of lazy singletons: programming errors, reported with the type's name.
class ServiceLocatorError final : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The readable name of a type for the locator's errors.
std::string serviceTypeName(const std::type_info &type);

// The app-wide registry of services by type. Singletons of every kind are owned by the
// locator; objects of factory registrations belong to the caller. Used on the UI thread only.
class ServiceLocator final {
public:
    template <class T> using Make = std::function<std::shared_ptr<T>()>;

    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    // The one locator of the process.
    static ServiceLocator &instance();

    // A new object at every lookup.
    template <class T> void addFactory(Make<T> make)
    {
        add<T>(Entry{Kind::Factory, erase(std::move(make)), nullptr});
    }

    // Made at the first lookup and kept; a factory that throws leaves it unmade, so the next
    // lookup tries again.
    template <class T> void addLazySingleton(Make<T> make)
    {
        add<T>(Entry{Kind::LazySingleton, erase(std::move(make)), nullptr});
    }

    // Made now, during the registration.
    template <class T> void addSingleton(Make<T> make)
    {
        std::shared_ptr<T> made = make();
        addInstance<T>(std::move(made));
    }

    // A finished object, registered as a singleton.
    template <class T> void addInstance(std::shared_ptr<T> object)
    {
        if (!object)
            throw ServiceLocatorError("ServiceLocator: a null object for " + nameOf<T>());
        add<T>(Entry{Kind::Singleton, nullptr, std::static_pointer_cast<void>(std::move(object))});
    }

    // Made by an asynchronous factory; registered once its result is there. A failure leaves
    // the type unregistered and is handed back.
    template <class T>
    QCoro::Task<FailureOr<Unit>>
    addAwaitedSingleton(std::function<QCoro::Task<FailureOr<std::shared_ptr<T>>>()> make)
    {
        FailureOr<std::shared_ptr<T>> made = co_await make();
        FailureOr<Unit> added;
        if (made)
            addInstance<T>(std::move(*made));
        else
            added = failureOf(made.error());
        co_return added; // exactly the task's type: see failure_or_task.h
    }

    // Drops every registration, the latest first, so a service goes before those it was made
    // from. For the end of the run: the singletons must not outlive the application object.
    void clear();

    // Expires when the registrations go (clear, or the locator's end). What the locator made may
    // outlive it, held by work still pending: a look-up it keeps for later checks this first.
    [[nodiscard]] std::weak_ptr<const int> lifetime() const { return m_lifetime; }

    template <class T> [[nodiscard]] bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    // The object registered for T; throws ServiceLocatorError when T is not registered.
    template <class T> [[nodiscard]] std::shared_ptr<T> locate()
    {
        return std::static_pointer_cast<T>(locateErased(std::type_index(typeid(T)), nameOf<T>()));
    }

private:
    enum class Kind { Factory, LazySingleton, Singleton };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> object;
        bool making = false;
    };

    template <class T> static std::string nameOf() { return serviceTypeName(typeid(T)); }

    template <class T> static std::function<std::shared_ptr<void>()> erase(Make<T> make)
    {
        if (!make)
            throw ServiceLocatorError("ServiceLocator: no factory for " + nameOf<T>());
        return [make = std::move(make)] { return std::static_pointer_cast<void>(make()); };
    }

    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved on
    template <class T> void add(Entry entry)
    {
        addErased(std::type_index(typeid(T)), nameOf<T>(), std::move(entry));
    }

    void addErased(std::type_index type, const std::string &name, Entry entry);
    std::shared_ptr<void> locateErased(std::type_index type, const std::string &name);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order; // of registration
    // Last, so it expires before any registration dies.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

} // namespace kelvara::core
