#pragma once

#include "base/failures/failure.h"
#include "core/locator/service_locator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace kelvara::composition {

enum class RegistrationKind { Factory, LazySingleton, Singleton, AwaitedSingleton };

// One registration as it was made, with the types its factory looked up (a singleton made at
// once while it was built, a factory or lazy singleton the first time it was made; an awaited
// singleton's are not followed), and a lookup of the registered type (which makes it unless it
// is made).
struct RegistrationRecord {
    QString typeName;
    RegistrationKind kind;
    std::shared_ptr<QStringList> lookups;
    std::function<std::shared_ptr<void>()> locate;
};

// Every registration of the process in the order made: the composition root's, then those
// made once the configuration is loaded. Kept in the locator, so later registrars add to it.
struct RegistrationJournal {
    QList<RegistrationRecord> records;
};

// The type's own name, without namespaces: "GrpcClients".
QString shortTypeName(const std::type_info &type);

namespace detail {
// Notes a lookup for the row being made now, if any, under the name its type was registered by.
void noteLookup(const std::type_info &type);
void nameRegisteredType(const std::type_info &type, const QString &name);
} // namespace detail

// What a factory of the composition root calls to take a service it needs.
template <class T> [[nodiscard]] std::shared_ptr<T> lookUp(core::ServiceLocator &locator)
{
    detail::noteLookup(typeid(T));
    return locator.locate<T>();
}

// Makes the registrations on a locator and keeps a journal of them in their order.
class Registrar final {
public:
    template <class T> using Make = std::function<std::shared_ptr<T>()>;
    template <class T>
    using MakeAsync = std::function<QCoro::Task<FailureOr<std::shared_ptr<T>>>()>;

    explicit Registrar(core::ServiceLocator &locator);

    [[nodiscard]] core::ServiceLocator &locator() const { return m_locator; }
    [[nodiscard]] const QList<RegistrationRecord> &journal() const { return m_journal->records; }

    // `name` stands for a type whose own name is a template's (an alias of one).
    template <class T> void addFactory(Make<T> make, QString name = {})
    {
        auto lookups = std::make_shared<QStringList>();
        m_locator.addFactory<T>(recordingLookups(std::move(make), lookups));
        record<T>(RegistrationKind::Factory, std::move(lookups), std::move(name));
    }

    // `name` stands for a class that does the work of a row of another name.
    template <class T> void addLazySingleton(Make<T> make, QString name = {})
    {
        auto lookups = std::make_shared<QStringList>();
        m_locator.addLazySingleton<T>(recordingLookups(std::move(make), lookups));
        record<T>(RegistrationKind::LazySingleton, std::move(lookups), std::move(name));
    }

    // Built now; the lookups its factory makes are journalled with it.
    template <class T> void addSingleton(Make<T> make, QString name = {})
    {
        auto lookups = std::make_shared<QStringList>();
        {
            const LookupRecording recording(*lookups);
            m_locator.addSingleton<T>(std::move(make));
        }
        record<T>(RegistrationKind::Singleton, std::move(lookups), std::move(name));
    }

    // Journalled at once, in its place among the rows; the object comes with the future, and
    // until then a lookup fails. A failed future takes the record out again (the start may try
    // once more). The registrar may be gone before the future completes.
    // `name` as for addLazySingleton.
    template <class T>
    QCoro::Task<FailureOr<Unit>> addAwaitedSingleton(MakeAsync<T> make, QString rowName = {})
    {
        record<T>(RegistrationKind::AwaitedSingleton, nullptr, std::move(rowName));
        const std::shared_ptr<RegistrationJournal> journal = m_journal;
        const QString name = journal->records.back().typeName;
        auto adding = m_locator.addAwaitedSingleton<T>(std::move(make));
        FailureOr<Unit> added = co_await adding;
        if (!added)
            dropRecord(*journal, name);
        co_return added;
    }

private:
    // Collects the lookups made while it lives (one singleton build at a time).
    class LookupRecording {
    public:
        explicit LookupRecording(QStringList &lookups);
        ~LookupRecording();
        LookupRecording(const LookupRecording &) = delete;
        LookupRecording &operator=(const LookupRecording &) = delete;

    private:
        QStringList *m_previous;
    };

    static void dropRecord(RegistrationJournal &journal, const QString &typeName);

    // The first making's lookups go to `lookups`; a later one's nowhere, so that they never
    // count as the lookups of a factory that makes it.
    template <class T>
    static Make<T> recordingLookups(Make<T> make, std::shared_ptr<QStringList> lookups)
    {
        return [make = std::move(make), lookups = std::move(lookups),
                first = std::make_shared<bool>(true)] {
            QStringList later;
            const LookupRecording recording(std::exchange(*first, false) ? *lookups : later);
            return make();
        };
    }

    template <class T>
    void record(RegistrationKind kind, std::shared_ptr<QStringList> lookups = nullptr,
                QString name = {})
    {
        core::ServiceLocator *locator = &m_locator;
        if (name.isEmpty())
            name = shortTypeName(typeid(T));
        detail::nameRegisteredType(typeid(T), name);
        m_journal->records.append(RegistrationRecord{
            std::move(name), kind, lookups ? std::move(lookups) : std::make_shared<QStringList>(),
            [locator] { return std::shared_ptr<void>(locator->locate<T>()); }});
    }

    core::ServiceLocator &m_locator;
    std::shared_ptr<RegistrationJournal> m_journal;
};

} // namespace kelvara::composition
