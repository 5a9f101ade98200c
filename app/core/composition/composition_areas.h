#pragma once

#include "core/composition/registrar.h"

#include <qcoro/qcorotask.h>

// The registrations by area, in the order the composition root makes them. Each area keeps
// its rows in their fixed order; a row joins its area once its class exists.
namespace kelvara::composition {

// Platform services, stores, the database and the app-wide holders (rows 1 to 30).
QCoro::Task<FailureOr<Unit>> registerPlatformAndStores(Registrar &registrar);

// Sign-in and web clients, gRPC sources and the repositories with their first use cases and
// holders (rows 31 to 98).
void registerClientsAndRepositories(Registrar &registrar);

// Use cases and holders of polls, feedback, history, chat, support and release notes (rows 99
// to 150).
void registerFeatureUseCasesAndHolders(Registrar &registrar);

// Room operations and the holders of the meeting and its home screens (rows 151 to 198).
void registerRoomUseCasesAndHolders(Registrar &registrar);

} // namespace kelvara::composition
