#pragma once

#include "features/feedback/data/feedback_api_client.h"
#include "features/feedback/data/feedback_repository.h"
#include "features/feedback/state/feedback_bloc.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/http/authorized_http_client.h"
#include "support/backend_fixture.h"
#include "support/state_wait.h"
#include "uploads/feedback_reports.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace kelvara::testing {

// The feedback stack over the local backend's "/internal/feedback" on plain http, with a picker
// that answers what the test put in `picks`.
class FeedbackFixture : public BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(backend::LocalBackend &backend) override { reports.install(backend.http()); }

    void SetUp() override
    {
        BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        http = std::make_shared<protocol::AuthorizedHttpClient>(
            QSslConfiguration::defaultConfiguration(), [this] { return headers; },
            []() -> QCoro::Task<bool> { co_return false; });
        auto client = std::make_shared<feedback::FeedbackApiClient>(
            http, [this] { return addresses().httpBase(); });
        repository = std::make_shared<feedback::FeedbackRepository>(client, log);
        bloc = std::make_shared<feedback::FeedbackBloc>(
            repository, [this]() -> QCoro::Task<std::optional<QStringList>> {
                co_return picks.isEmpty() ? std::nullopt
                                          : std::optional<QStringList>(picks.takeFirst());
            });
    }

    void TearDown() override
    {
        reports.setHolding(false);
        bloc.reset();
        repository.reset();
        http.reset();
        BackendFixture::TearDown();
    }

    // A file of that many bytes in the test's folder (sparse: no time spent writing it).
    QString file(const QString &name, qint64 bytes = 1024)
    {
        QString path = folder.filePath(name);
        QFile made(path);
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.resize(bytes);
        return path;
    }

    const models::FeedbackBlocState &state() const { return bloc->state(); }
    template <class Predicate> [[nodiscard]] static bool waitFor(Predicate predicate)
    {
        return QTest::qWaitFor(predicate, kStateWaitMs);
    }

    backend::FeedbackReports reports{[](const std::string &token) -> std::optional<std::string> {
        if (token.empty())
            return std::nullopt;
        return "user-1";
    }};
    std::optional<protocol::SessionHeaders> headers =
        protocol::marketplaceSessionHeaders(QStringLiteral("access-1"), QStringLiteral("key-1"));
    std::shared_ptr<protocol::InMemoryEventLogSink> log =
        std::make_shared<protocol::InMemoryEventLogSink>();
    QList<QStringList> picks;
    QTemporaryDir folder;
    std::shared_ptr<protocol::AuthorizedHttpClient> http;
    std::shared_ptr<feedback::FeedbackRepository> repository;
    std::shared_ptr<feedback::FeedbackBloc> bloc;
};

} // namespace kelvara::testing
