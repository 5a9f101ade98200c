#include "features/auth/data/session_secrets.h"

#include "base/state/detach.h"
#include "base/values/fields.h"
#include "base/values/json_form.h"

#include <QCoroSignal>
#include <QObject>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
const QString kKey = u"authSession"_s;

// {"kind": case name, "secret": the case's record}.
struct StoredTokens {
    QString kind;
    models::TokensInfoEntity secret;
};
KELVARA_FIELDS(StoredTokens, kind, secret);

struct StoredGuest {
    QString kind;
    models::GuestCredentials secret;
};
KELVARA_FIELDS(StoredGuest, kind, secret);

const QString kTokensKind = u"authenticatedViaZq"_s;
const QString kGuestKind = u"guestAuthenticated"_s;

QString encode(const models::AuthCubitState &state)
{
    Json json;
    if (const auto *zq = std::get_if<models::AuthenticatedViaZq>(&state)) {
        json["kind"] = kTokensKind.toStdString();
        json["secret"] = toJson(zq->tokensInfoEntity);
    } else if (const auto *guest = std::get_if<models::GuestAuthenticated>(&state)) {
        json["kind"] = kGuestKind.toStdString();
        json["secret"] = toJson(guest->userCredentials);
    }
    return QString::fromStdString(json.dump());
}

// The stored session when it is of the asked kind; anything unreadable is no session.
std::optional<models::AuthCubitState> decode(const QByteArray &text,
                                             const models::AuthCubitState &kind)
{
    if (std::holds_alternative<models::AuthenticatedViaZq>(kind)) {
        if (auto stored = readJsonText<StoredTokens>(text); stored && stored->kind == kTokensKind)
            return models::AuthenticatedViaZq{stored->secret};
    } else if (std::holds_alternative<models::GuestAuthenticated>(kind)) {
        if (auto stored = readJsonText<StoredGuest>(text); stored && stored->kind == kGuestKind)
            return models::GuestAuthenticated{stored->secret};
    }
    return std::nullopt;
}
} // namespace

// Tells flushed() waiters that the queue has run dry (or the secrets are gone).
class SecretsDrained final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void drained();
};

SessionSecrets::SessionSecrets(std::shared_ptr<platform::SecureStore> store)
    : m_store(std::move(store))
    , m_drained(std::make_shared<SecretsDrained>())
{
}

SessionSecrets::~SessionSecrets()
{
    *m_alive = false;
    Q_EMIT m_drained->drained();
}

QCoro::Task<std::optional<models::AuthCubitState>> SessionSecrets::load(models::AuthCubitState kind)
{
    const auto alive = m_alive;
    auto flushing = flushed();
    co_await flushing;
    if (!*alive)
        co_return std::nullopt;
    auto reading = m_store->read(kKey);
    const auto read = co_await reading;
    if (!read)
        co_return std::nullopt;
    const std::optional<QString> &text = *read;
    if (!text)
        co_return std::nullopt;
    co_return decode(text->toUtf8(), kind);
}

void SessionSecrets::store(const models::AuthCubitState &state)
{
    auto store = m_store;
    if (models::isSignedIn(state)) {
        const QString secret = encode(state);
        m_pending.push_back([store, secret]() -> QCoro::Task<> {
            const auto written = co_await store->write(kKey, secret);
            if (!written)
                qWarning(
                    "[SessionSecrets] the keychain refused the session; it lasts this run only");
        });
    } else {
        m_pending.push_back([store]() -> QCoro::Task<> { co_await store->remove(kKey); });
    }
    if (!m_draining)
        detach(drain(), u"SessionSecrets: writing to the keychain"_s);
}

QCoro::Task<> SessionSecrets::drain()
{
    m_draining = true;
    const auto alive = m_alive;
    while (*alive && !m_pending.empty()) {
        auto next = std::move(m_pending.front());
        m_pending.pop_front();
        auto writing = next();
        co_await writing;
    }
    if (!*alive)
        co_return;
    m_draining = false;
    Q_EMIT m_drained->drained();
}

QCoro::Task<> SessionSecrets::flushed()
{
    if (!m_draining)
        co_return;
    // The secrets may go while this waits: hold on to the notifier only.
    const auto drained = m_drained;
    co_await qCoro(drained.get(), &SecretsDrained::drained);
}

} // namespace kelvara::auth

#include "session_secrets.moc"
