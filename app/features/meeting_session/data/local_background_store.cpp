/*
 * Turns the chosen background into JSON text for the key-value cache and back, and moves
 * downloaded images in and out of a database table by background id. The asynchronous methods
 * start one store call, wait for it and afterwards use only their own locals. Failures end in two
 * ways: those of the chosen background stay inside the class, as a debug line or as no background,
 * while those of the images go back to the caller.
 */
#include "features/meeting_session/data/local_background_store.h"

#include "base/state/failure_or_task.h"
#include "base/values/json_form.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

QCoro::Task<> LocalBackgroundStore::saveSelectedBackground(core::BackgroundOption option)
{
    // The text has to stay in a form that readSelectedBackground can parse: a stored choice it
    // cannot parse reads back as BackgroundNone, without an error.
    const QString text = QString::fromStdString(toJson(option).dump());
    auto writing = m_cache.writeString(QString::fromLatin1(kSelectedKey), text);
    const FailureOr<Unit> written = co_await writing;
    if (!written)
        qDebug().noquote() << "the chosen background was not stored:"
                           << failureText(written.error());
}

core::BackgroundOption LocalBackgroundStore::readSelectedBackground() const
{
    const FailureOr<QString> text = m_cache.readString(QString::fromLatin1(kSelectedKey));
    if (!text)
        return core::BackgroundNone{};
    const FailureOr<core::BackgroundOption> option =
        readJsonText<core::BackgroundOption>(text->toUtf8());
    return option ? *option : core::BackgroundOption(core::BackgroundNone{});
}

QCoro::Task<FailureOr<QByteArray>> LocalBackgroundStore::readDownloadedBackground(QString id)
{
    auto reading = m_images.bytesOf(std::move(id));
    const FailureOr<std::optional<QByteArray>> stored = co_await reading;
    // Starts as the answer for a missing row; the branches below replace it with the store's own
    // error or with the bytes.
    FailureOr<QByteArray> bytes = failureOf(NotFoundFailure{});
    // Two answers are nested in stored: the outer one says whether the query worked, the inner
    // optional whether there is a row. The second branch tests only presence, so a row with an
    // empty array still counts as found.
    if (!stored)
        bytes = failureOf(stored.error());
    else if (const std::optional<QByteArray> found = stored.value_or(std::nullopt))
        bytes = *found;
    co_return bytes;
}

QCoro::Task<FailureOr<Unit>>
LocalBackgroundStore::storeDownloadedBackground(models::BackgroundModel model, QByteArray bytes)
{
    // The values are matched to the row's fields by position, so two swapped values of the same
    // type would still compile and land in the wrong columns.
    core::DownloadedVirtualBackgroundSqlModel row{
        model.id,       model.previewUrl, model.url,       model.isSystem,
        model.selected, model.createdAt,  std::move(bytes)};
    auto inserting = m_images.insert(std::move(row));
    co_return co_await inserting;
}

QCoro::Task<FailureOr<Unit>> LocalBackgroundStore::removeDownloadedBackground(QString id)
{
    auto removing = m_images.remove(std::move(id));
    co_return co_await removing;
}

} // namespace kelvara::room
