#include "composition/registrar.h"

#include <QHash>

#include <typeindex>

namespace kelvara::composition {

namespace {
// The lookups of the row being made now on this thread; a row made inside another's making
// records its own and hands this back.
thread_local QStringList *g_recordedLookups = nullptr;

// The names types were registered by: an alias of a template is known by its row's name.
QHash<std::type_index, QString> &registeredNames()
{
    static QHash<std::type_index, QString> names;
    return names;
}
} // namespace

Registrar::Registrar(core::ServiceLocator &locator)
    : m_locator(locator)
{
    if (!m_locator.isRegistered<RegistrationJournal>())
        m_locator.addInstance(std::make_shared<RegistrationJournal>());
    m_journal = m_locator.locate<RegistrationJournal>();
}

void Registrar::dropRecord(RegistrationJournal &journal, const QString &typeName)
{
    for (qsizetype i = journal.records.size() - 1; i >= 0; --i)
        if (journal.records[i].typeName == typeName &&
            journal.records[i].kind == RegistrationKind::AwaitedSingleton) {
            journal.records.removeAt(i);
            return;
        }
}

QString shortTypeName(const std::type_info &type)
{
    const QString full = QString::fromStdString(core::serviceTypeName(type));
    const qsizetype colon = full.lastIndexOf(u"::");
    return colon < 0 ? full : full.mid(colon + 2);
}

void detail::noteLookup(const std::type_info &type)
{
    if (g_recordedLookups)
        g_recordedLookups->append(registeredNames().value(type, shortTypeName(type)));
}

void detail::nameRegisteredType(const std::type_info &type, const QString &name)
{
    registeredNames().insert(type, name);
}

Registrar::LookupRecording::LookupRecording(QStringList &lookups)
    : m_previous(g_recordedLookups)
{
    g_recordedLookups = &lookups;
}

Registrar::LookupRecording::~LookupRecording()
{
    g_recordedLookups = m_previous;
}

} // namespace kelvara::composition
