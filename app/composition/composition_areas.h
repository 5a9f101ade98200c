#pragma once

#include "composition/registrar.h"
#include "platform/paths/known_folders.h"

#include <qcoro/qcorotask.h>

// The registrations by area, in the order the composition root makes them. Each area keeps
// its rows in their fixed order; a row joins its area once its class exists.
namespace kelvara::composition {

// The platform services, among them the two awaited rows (rows 1 to 4).
QCoro::Task<FailureOr<Unit>> registerPlatformServices(Registrar &registrar,
                                                      const platform::KnownFolders &folders);

// Stores, the database and the app-wide holders (rows 5 to 30).
void registerStoresAndAppHolders(Registrar &registrar, const platform::KnownFolders &folders);

// Sign-in and web clients, gRPC sources and the repositories with their first use cases and
// holders (rows 31 to 98).
void registerClientsAndRepositories(Registrar &registrar);

// Use cases and holders of polls, feedback, history, chat, support and release notes (rows 99
// to 150).
void registerFeatureUseCasesAndHolders(Registrar &registrar);

// Room operations and the holders of the meeting and its home screens (rows 151 to 198); the
// invitation links' files go to the documents folder.
void registerRoomUseCasesAndHolders(Registrar &registrar, const platform::KnownFolders &folders);

} // namespace kelvara::composition
