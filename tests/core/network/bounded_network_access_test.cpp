#include "support/hostile_http_server.h"

#include "core/network/bounded_network_access.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;
using kelvara::Failure;
using kelvara::FailureOr;
using kelvara::net::BoundedNetworkAccess;
using kelvara::net::HttpReply;

namespace {

// The warnings of the HTTP client while it lives.
class HttpLogCapture {
public:
    HttpLogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&HttpLogCapture::record);
    }
    ~HttpLogCapture() { qInstallMessageHandler(m_previous); }
    HttpLogCapture(const HttpLogCapture &) = delete;
    HttpLogCapture &operator=(const HttpLogCapture &) = delete;

    [[nodiscard]] QStringList lines() const
    {
        std::scoped_lock lock(s_mutex);
        return s_lines;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QByteArrayView(context.category) == "kelvara.http") {
            std::scoped_lock lock(s_mutex);
            s_lines.append(message);
        }
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

class BoundedHttp : public ::testing::Test {
protected:
    FailureOr<HttpReply> get(const QUrl &url)
    {
        std::optional<FailureOr<HttpReply>> result;
        QObject context;
        BoundedNetworkAccess::read(m_network.get(QNetworkRequest(url)),
                                   kelvara::net::kPictureReplyLimits, &context,
                                   [&](FailureOr<HttpReply> reply) { result = std::move(reply); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000))
            << url.toString().toStdString();
        return result ? *std::move(result) : std::unexpected(Failure(kelvara::UnknownFailure{}));
    }

    FailureOr<HttpReply> post(const QUrl &url, const QByteArray &body)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        return QCoro::waitFor(BoundedNetworkAccess::read(m_network.post(request, body),
                                                         kelvara::net::kPictureReplyLimits));
    }

    kelvara::testing::HostileHttpServer m_server;
    BoundedNetworkAccess m_network;
};

TEST_F(BoundedHttp, AGzipBombFailsAtOnceOnItsInflatedSize)
{
    // The server makes its bomb on the first ask; only the second is timed.
    ASSERT_FALSE(get(m_server.url(u"/gzip-bomb"_s)).has_value());
    QElapsedTimer clock;
    clock.start();
    const auto reply = get(m_server.url(u"/gzip-bomb"_s));
    ASSERT_FALSE(reply.has_value());
    EXPECT_EQ(reply.error(), Failure(kelvara::ResourceExhaustedFailure{}));
    EXPECT_EQ(failureMessage(reply.error(), kelvara::Language::en), u"Resource exhausted"_s);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(BoundedHttp, ShortSameOriginChainsAreFollowedLoopsAndLongOnesFail)
{
    for (const QString &path : {u"/hop/1"_s, u"/hop/3"_s, u"/hop/5"_s}) {
        const auto reply = get(m_server.url(path));
        ASSERT_TRUE(reply.has_value())
            << path.toStdString() << " " << kelvara::failureText(reply.error()).toStdString();
        EXPECT_EQ(reply->status, 200) << path.toStdString();
        EXPECT_EQ(reply->body, "{}") << path.toStdString();
    }
    struct Loop {
        QString path;
        QString named; // the target the log line names
    };
    const Loop loops[] = {
        {u"/loop"_s, u"/loop"_s}, {u"/ping"_s, u"/ping"_s}, {u"/hop/6"_s, u"/hop/0"_s}};
    for (const auto &[path, named] : loops) {
        HttpLogCapture log;
        const auto reply = get(m_server.url(path));
        ASSERT_FALSE(reply.has_value()) << path.toStdString() << " HTTP " << reply->status;
        EXPECT_EQ(reply.error(), Failure(kelvara::RedirectLoopFailure{})) << path.toStdString();
        EXPECT_EQ(failureMessage(reply.error(), kelvara::Language::en),
                  u"The address redirects in a loop"_s);
        EXPECT_TRUE(log.lines().join(u'\n').contains(m_server.url(named).toString()))
            << path.toStdString() << ": " << log.lines().join(u'\n').toStdString();
    }
}

// A 307 sends the request again with its body, a 303 asks again with GET. Qt's own resending
// over the kept-alive connection failed about one time in fifty, more on a busy core.
TEST_F(BoundedHttp, ARedirectedPostIsAskedAgainEveryTime)
{
    m_server.redirectTo(m_server.url(u"/json"_s));
    for (int i = 0; i < 60; ++i) {
        const auto reply = post(m_server.url(u"/redirect"_s), "{\"n\":1}");
        ASSERT_TRUE(reply.has_value())
            << i << ": " << kelvara::failureText(reply.error()).toStdString();
        ASSERT_EQ(reply->status, 200);
        const auto asked = m_server.requests().back();
        EXPECT_EQ(asked.path, "/json");
        const auto length = asked.headers.find("Content-Length");
        ASSERT_NE(length, asked.headers.end());
        EXPECT_EQ(length->second, "7"); // the body sent again
    }
    const auto seeOther = post(m_server.url(u"/see-other"_s), "{}");
    ASSERT_TRUE(seeOther.has_value()) << kelvara::failureText(seeOther.error()).toStdString();
    EXPECT_EQ(seeOther->body, "{}");
    EXPECT_EQ(m_server.requests().back().path, "/json");
    EXPECT_EQ(m_server.requests().back().headers.count("Content-Length"), 0u);
}

} // namespace
