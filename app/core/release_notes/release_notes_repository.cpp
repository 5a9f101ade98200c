#include "core/release_notes/release_notes_repository.h"

#include "base/values/json_form.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

struct Asset {
    QByteArray text;
    QString error;
};

Asset readAsset(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, u"cannot read "_s + path};
    return {file.readAll(), {}};
}

} // namespace

ReleaseNotesRepository::ReleaseNotesRepository(std::shared_ptr<KeyValueCache> preferences,
                                               EventLogWriter log, QString assetPath)
    : m_preferences(std::move(preferences))
    , m_log(std::move(log))
    , m_assetPath(std::move(assetPath))
{
}

QCoro::Task<FailureOr<ReleaseNotes>> ReleaseNotesRepository::loadReleaseNotes(QString languageCode)
{
    const QString path = m_assetPath;
    // Copied: the repository may be gone when the read completes (the end of the run).
    const EventLogWriter log = m_log;
    auto reading = QtConcurrent::run(readAsset, path);
    const Asset asset = co_await reading;
    FailureOr<ReleaseNotesDocument> document = failureOf(UnexpectedFailure{asset.error});
    if (asset.error.isEmpty())
        document = readJsonText<ReleaseNotesDocument>(asset.text);
    if (!document) {
        log(u"loadReleaseNotes"_s, u"error"_s,
            u"Failed load release notes: "_s + toText(document.error()));
        co_return failureOf(LoadReleaseNotesFailure{});
    }
    log(u"loadReleaseNotes"_s, u"info"_s, u"Load release notes was successful"_s);
    co_return releaseNotesIn(*document, languageCode);
}

FailureOr<QString> ReleaseNotesRepository::getLastSeenReleaseNotesVersion()
{
    auto version = m_preferences->readString(QString::fromLatin1(kLastSeenKey));
    if (!version) {
        m_log(u"getReleaseNotesVersion"_s, u"error"_s,
              u"Failed get last seen release notes version: "_s + toText(version.error()));
        return failureOf(GetReleaseNotesVersionFailure{});
    }
    return version;
}

QCoro::Task<FailureOr<Unit>> ReleaseNotesRepository::setLastSeenReleaseNotesVersion(QString version)
{
    const QString key = QString::fromLatin1(kLastSeenKey);
    // Copied: the write may complete after the repository is gone (the end of the run).
    const EventLogWriter log = m_log;
    auto storing = m_preferences->writeString(key, version);
    const auto stored = co_await std::move(storing);
    if (!stored) {
        log(u"releaseNotesUpdated"_s, u"error"_s,
            u"Failed save last seen release notes version: "_s + toText(stored.error()));
        co_return failureOf(SaveReleaseNotesVersionFailure{});
    }
    log(u"releaseNotesUpdated"_s, u"info"_s,
        u"Last shown release notes version set to "_s + version);
    co_return Unit{};
}

} // namespace kelvara::core
