#include "composition/registrar.h"

namespace kelvara::composition {

namespace {
// The lookups of the singleton being built now; the UI thread builds one at a time.
QStringList *g_recordedLookups = nullptr;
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
        g_recordedLookups->append(shortTypeName(type));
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
