#include "core/startup/startup_sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using kelvara::FailureOr;
using kelvara::Unit;
using kelvara::core::StartupStep;

namespace {

QCoro::Task<FailureOr<Unit>> note(QStringList *ran, QString name, std::optional<QString> failure)
{
    ran->append(name);
    FailureOr<Unit> result;
    if (failure == u"throw"_s)
        throw std::runtime_error("disk gone");
    if (failure)
        result = kelvara::failureOf(kelvara::UnexpectedFailure{*failure});
    co_return result;
}

QList<StartupStep> steps(QStringList *ran, const QString &failing, const QString &how)
{
    QList<StartupStep> list;
    for (const QString &name : {u"documents"_s, u"window"_s, u"storage"_s, u"services"_s}) {
        std::optional<QString> failure;
        if (name == failing)
            failure = how;
        list.append({name, [=] { return note(ran, name, failure); }});
    }
    return list;
}

TEST(StartupSequence, RunsEveryStepInOrder)
{
    QStringList ran;
    const auto failed = QCoro::waitFor(kelvara::core::runStartupSequence(steps(&ran, {}, {})));
    EXPECT_FALSE(failed);
    EXPECT_EQ(ran, (QStringList{u"documents"_s, u"window"_s, u"storage"_s, u"services"_s}));
}

TEST(StartupSequence, StopsAtTheFirstFailedOrThrowingStep)
{
    for (const QString &how : {u"no folder"_s, u"throw"_s}) {
        QStringList ran;
        const auto failed =
            QCoro::waitFor(kelvara::core::runStartupSequence(steps(&ran, u"window"_s, how)));
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->step, u"window"_s);
        const QString expected = how == u"throw"_s ? u"disk gone"_s : how;
        EXPECT_EQ(failed->failure, kelvara::Failure(kelvara::UnexpectedFailure{expected}));
        EXPECT_EQ(ran, (QStringList{u"documents"_s, u"window"_s}));
    }
}

} // namespace
