#pragma once

namespace kelvara::core {
class Router;
class ServiceLocator;
} // namespace kelvara::core

namespace kelvara::composition {

class AppSession;

// The feedback page on "feedbackPageName": a holder of its own per page over the shared
// repository, and back to the route below (or the home) when it closes.
void installFeedback(core::ServiceLocator &locator, core::Router &router, AppSession &session);

} // namespace kelvara::composition
