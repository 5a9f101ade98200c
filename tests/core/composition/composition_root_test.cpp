#include "core/composition/composition_root.h"
#include "core/composition/expected_registrations.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::composition;
using kelvara::testing::expectedRegistrations;

namespace {

QString nameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

TEST(RegistrationTable, HoldsTheFixedKindsAndBuildsSingletonsFromRowsAbove)
{
    const auto &rows = expectedRegistrations();
    ASSERT_EQ(rows.size(), 198u);
    QHash<QString, int> rowOf;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].row, int(i) + 1);
        rowOf.insert(nameOf(rows[i].typeName), rows[i].row);
    }
    const auto count = [&](RegistrationKind kind) {
        return std::ranges::count_if(rows, [kind](const auto &row) { return row.kind == kind; });
    };
    EXPECT_EQ(count(RegistrationKind::Factory), 135);
    EXPECT_EQ(count(RegistrationKind::LazySingleton), 33);
    EXPECT_EQ(count(RegistrationKind::Singleton), 28);
    EXPECT_EQ(count(RegistrationKind::AwaitedSingleton), 2);
    for (const auto &row : rows) {
        for (std::string_view lookup : row.lookups) {
            ASSERT_TRUE(rowOf.contains(nameOf(lookup))) << lookup;
            if (row.kind == RegistrationKind::Singleton) {
                EXPECT_LT(rowOf.value(nameOf(lookup)), row.row) << row.typeName << " -> " << lookup;
            }
        }
    }
}

struct Clock {};
struct Cache {};
struct Router {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Cache> cache;
};
struct Preferences {};

TEST(Registrar, JournalsKindsInOrderAndTheLookupsOfSingletonsMadeAtOnce)
{
    core::ServiceLocator locator;
    Registrar registrar(locator);
    const FailureOr<Unit> awaited =
        QCoro::waitFor(registrar.addAwaitedSingleton<Preferences>(
            []() -> QCoro::Task<FailureOr<std::shared_ptr<Preferences>>> {
                co_return std::make_shared<Preferences>();
            }));
    ASSERT_TRUE(awaited);
    registrar.addFactory<Clock>([] { return std::make_shared<Clock>(); });
    int cacheMade = 0;
    registrar.addLazySingleton<Cache>([&] {
        ++cacheMade;
        return std::make_shared<Cache>();
    });
    registrar.addSingleton<Router>([&locator] {
        return std::make_shared<Router>(Router{lookUp<Clock>(locator), lookUp<Cache>(locator)});
    });
    // A lookup outside a singleton's build belongs to no row.
    static_cast<void>(lookUp<Clock>(locator));

    const auto &journal = registrar.journal();
    ASSERT_EQ(journal.size(), 4);
    EXPECT_EQ(journal[0].typeName, u"Preferences"_s);
    EXPECT_EQ(journal[0].kind, RegistrationKind::AwaitedSingleton);
    EXPECT_EQ(journal[1].kind, RegistrationKind::Factory);
    EXPECT_EQ(journal[2].kind, RegistrationKind::LazySingleton);
    EXPECT_EQ(journal[3].typeName, u"Router"_s);
    EXPECT_EQ(journal[3].lookups, (QStringList{u"Clock"_s, u"Cache"_s}));
    EXPECT_TRUE(journal[1].lookups.isEmpty());
    EXPECT_EQ(cacheMade, 1); // made by the singleton's build, kept for later lookups
    static_cast<void>(locator.locate<Cache>());
    EXPECT_EQ(cacheMade, 1);
}

TEST(CompositionRoot, RegistersItsRowsInTheFixedOrderAndKinds)
{
    core::ServiceLocator locator;
    Registrar registrar(locator);
    const FailureOr<Unit> done = QCoro::waitFor(registerServices(registrar));
    ASSERT_TRUE(done);

    const auto &rows = expectedRegistrations();
    QHash<QString, int> journalled;
    int lastRow = 0;
    for (const RegistrationRecord &record : registrar.journal()) {
        const auto row = std::ranges::find_if(
            rows, [&](const auto &expected) { return nameOf(expected.typeName) == record.typeName; });
        ASSERT_NE(row, rows.end()) << "not a row of the table: " << record.typeName.toStdString();
        EXPECT_GT(row->row, lastRow) << record.typeName.toStdString() << " is out of order";
        EXPECT_EQ(record.kind, row->kind) << record.typeName.toStdString();
        for (const QString &lookup : record.lookups) {
            EXPECT_TRUE(journalled.contains(lookup))
                << record.typeName.toStdString() << " looks up " << lookup.toStdString()
                << " before it is registered";
        }
        lastRow = row->row;
        journalled.insert(record.typeName, row->row);
    }
    EXPECT_FALSE(registrar.journal().isEmpty());
}

} // namespace
