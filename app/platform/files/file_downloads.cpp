#include "platform/files/file_downloads.h"

#include "platform/files/safe_file_name.h"
#include "platform/url_launcher/url_launcher.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

constexpr int kMaxNumbered = 9999;

QString lastPathPart(const QUrl &url)
{
    return url.path(QUrl::FullyDecoded).section(u'/', -1);
}

} // namespace

std::optional<QString> dispositionFileName(const QByteArray &header)
{
    // RFC 6266: filename*=UTF-8''percent-encoded wins over filename="...".
    static const QRegularExpression extended(u"filename\\*\\s*=\\s*([^']*)'[^']*'([^;]+)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(u"filename\\s*=\\s*\"((?:[^\"\\\\]|\\\\.)*)\""_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(u"filename\\s*=\\s*([^;\"]+)"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(header);
    if (const auto match = extended.match(text); match.hasMatch()) {
        const QByteArray bytes =
            QByteArray::fromPercentEncoding(match.captured(2).trimmed().toLatin1());
        return match.captured(1).trimmed().compare(u"utf-8"_s, Qt::CaseInsensitive) == 0
                   ? QString::fromUtf8(bytes)
                   : QString::fromLatin1(bytes);
    }
    if (const auto match = quoted.match(text); match.hasMatch()) {
        QString name = match.captured(1);
        name.replace(QRegularExpression(u"\\\\(.)"_s), u"\\1"_s);
        return name;
    }
    if (const auto match = plain.match(text); match.hasMatch())
        return match.captured(1).trimmed();
    return std::nullopt;
}

// The file a download is written to, touched on the disk thread only.
class FileDownloads::Sink {
public:
    Sink(QString folder, QString name)
        : m_folder(std::move(folder))
        , m_name(std::move(name))
    {
    }

    void write(const QByteArray &chunk)
    {
        if (m_failed)
            return;
        if (!m_file && !open())
            return;
        if (m_file->write(chunk) != chunk.size())
            m_failed = true;
        else
            m_written += chunk.size();
    }

    // The path of the whole file, or none (and no file left) when anything went wrong.
    std::optional<QString> finish(bool fetched, qint64 expectedBytes)
    {
        if (!m_file && fetched && !m_failed)
            open(); // an empty body is an empty file
        const bool whole = fetched && !m_failed && m_file &&
                           (expectedBytes < 0 || expectedBytes == m_written) && m_file->flush();
        if (!m_file)
            return std::nullopt;
        const QString part = m_file->fileName();
        m_file->close();
        m_file.reset();
        if (!whole) {
            QFile::remove(part);
            return std::nullopt;
        }
        // A rename never replaces an existing file: the next free number is taken instead.
        for (int number = 0; number <= kMaxNumbered; ++number) {
            const QString path = QDir(m_folder).filePath(numberedFileName(m_name, number));
            if (!QFile::exists(path) && QFile::rename(part, path))
                return path;
        }
        QFile::remove(part);
        return std::nullopt;
    }

private:
    bool open()
    {
        if (!QDir().mkpath(m_folder)) {
            m_failed = true;
            return false;
        }
        for (int number = 0; number <= kMaxNumbered; ++number) {
            const QString name = numberedFileName(m_name, number);
            if (QFile::exists(QDir(m_folder).filePath(name)))
                continue;
            auto file = std::make_unique<QFile>(QDir(m_folder).filePath(name + u".part"_s));
            if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_file = std::move(file);
                return true;
            }
        }
        m_failed = true;
        return false;
    }

    QString m_folder;
    QString m_name;
    std::unique_ptr<QFile> m_file;
    qint64 m_written = 0;
    bool m_failed = false;
};

FileDownloads::FileDownloads(QString folder, const QSslConfiguration &tls)
    : m_folder(std::move(folder))
    , m_tls(tls)
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_disk(std::make_shared<QThreadPool>())
{
    m_disk->setMaxThreadCount(1);
    // Never from https down to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

FileDownloads::~FileDownloads()
{
    m_disk->waitForDone();
}

QCoro::Task<FailureOr<QString>> FileDownloads::download(QUrl url, std::optional<QString> name)
{
    if (!isWebAddress(url)) {
        FailureOr<QString> refused = failureOf(UnsupportedAddressFailure{});
        co_return refused;
    }
    const std::shared_ptr<QThreadPool> disk = m_disk;
    QNetworkRequest request(url);
    request.setSslConfiguration(m_tls);
    QPointer<QNetworkReply> reply = m_network->get(request);
    std::shared_ptr<Sink> sink;
    const auto sinkFor = [&]() -> std::shared_ptr<Sink> & {
        if (!sink) {
            std::optional<QString> chosen = name;
            if (!chosen && reply && reply->hasRawHeader("Content-Disposition"))
                chosen = dispositionFileName(reply->rawHeader("Content-Disposition"));
            if (!chosen || chosen->trimmed().isEmpty())
                chosen = lastPathPart(reply ? reply->url() : url);
            sink = std::make_shared<Sink>(m_folder, safeFileName(*chosen));
        }
        return sink;
    };
    const auto failedStatus = [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 400;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&, disk] {
        if (failedStatus())
            return; // an error page is not the file
        const QByteArray chunk = reply->readAll();
        std::shared_ptr<Sink> target = sinkFor();
        disk->start([target, chunk] { target->write(chunk); });
    });
    auto finishing = qCoro(reply.data(), &QNetworkReply::finished);
    co_await std::move(finishing);
    // The downloads object outlives every download it started (it waits for its disk thread).
    if (!reply) {
        FailureOr<QString> lost = failureOf(DownloadFileFailure{});
        co_return lost;
    }
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool fetched = reply->error() == QNetworkReply::NoError && status < 400;
    const qint64 expected = reply->header(QNetworkRequest::ContentLengthHeader).isValid() &&
                                    !reply->hasRawHeader("Content-Encoding")
                                ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                                : -1;
    if (fetched) {
        const QByteArray rest = reply->readAll();
        std::shared_ptr<Sink> target = sinkFor();
        if (!rest.isEmpty())
            disk->start([target, rest] { target->write(rest); });
    }
    QObject::disconnect(reply, &QNetworkReply::readyRead, reply, nullptr);
    FailureOr<QString> result =
        failureOf(status == 404 || status == 410 ? Failure(NotFoundFailure{})
                                                 : Failure(DownloadFileFailure{}));
    if (!sink && !fetched)
        co_return result;
    auto finishingFile = QtConcurrent::run(disk.get(), [target = sink, fetched, expected] {
        return target->finish(fetched, expected);
    });
    const std::optional<QString> written = co_await std::move(finishingFile);
    if (written)
        result = *written;
    co_return result;
}

} // namespace kelvara::platform
