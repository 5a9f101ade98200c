#pragma once

#include "base/failures/failure.h"
#include "composition/registrar.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace kelvara::composition {

// The addresses of the loaded network configuration that the sign-in and profile clients are
// made from. Registered once, when the configuration is loaded.
struct LoadedAddresses {
    QUrl marketplaceBase;  // the sign-in service
    QUrl marketplaceSite;  // the web site the sign-in links open
    QUrl webBase;          // kelvaraMainUrl: avatar uploads, our meeting links
    QString meetingServer; // meetingServerUrl: the media server
    QUrl roomChat;         // roomChatUrl: the meeting chat's real-time server
    QUrl pollService;      // pollServiceUrl: the poll channel's real-time server
};

// The rows that the table makes at once but that stand on the loaded configuration (the
// marketplace client and what is built over it) wait here as awaited singletons. open() hands
// the addresses over and makes them, in the order they were registered. Lives in the locator;
// rows still waiting when it goes end unmade.
class ConfigurationGate final {
public:
    explicit ConfigurationGate(core::ServiceLocator &locator)
        : m_locator(locator)
    {
    }
    ConfigurationGate(const ConfigurationGate &) = delete;
    ConfigurationGate &operator=(const ConfigurationGate &) = delete;
    ~ConfigurationGate();

    // Registers T, made by `make` once the configuration is loaded; `name` as for the
    // registrar's rows.
    template <class T>
    void addAwaitedRow(Registrar &registrar, Registrar::Make<T> make, QString name = {})
    {
        m_rows.push_back(registrar.addAwaitedSingleton<T>(
            [this, make = std::move(make)] { return madeOnOpening<T>(*this, make); },
            std::move(name)));
    }

    // Registers the addresses and makes the waiting rows; later calls change nothing. Gives the
    // first failure among those rows.
    QCoro::Task<FailureOr<Unit>> open(LoadedAddresses addresses);
    [[nodiscard]] bool isOpen() const { return m_open; }

private:
    // Suspends until open() or the gate's end; true when opened.
    struct Opening {
        ConfigurationGate &gate;
        [[nodiscard]] bool await_ready() const noexcept { return gate.m_open; }
        void await_suspend(std::coroutine_handle<> waiting) { gate.m_waiting.push_back(waiting); }
        [[nodiscard]] bool await_resume() const noexcept { return gate.m_open; }
    };

    // A coroutine of its own, so `make` lives in its frame and not in a lambda.
    template <class T>
    static QCoro::Task<FailureOr<std::shared_ptr<T>>> madeOnOpening(ConfigurationGate &gate,
                                                                    Registrar::Make<T> make)
    {
        const bool opened = co_await Opening{gate};
        FailureOr<std::shared_ptr<T>> made =
            failureOf(UnexpectedFailure{QStringLiteral("the configuration was never loaded")});
        if (opened) {
            try {
                made = make();
            } catch (const std::exception &error) {
                made = failureOf(UnexpectedFailure{QString::fromUtf8(error.what())});
            }
        }
        co_return made;
    }

    core::ServiceLocator &m_locator;
    bool m_open = false;
    std::vector<std::coroutine_handle<>> m_waiting;
    std::vector<QCoro::Task<FailureOr<Unit>>> m_rows;
    std::optional<FailureOr<Unit>> m_made;
};

} // namespace kelvara::composition
