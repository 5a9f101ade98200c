#pragma once

namespace kelvara {

// One handler per union case: std::visit(overloaded{[](const A &) {...}, [](const B &) {...}}, u).
template <class... Handlers> struct overloaded : Handlers... {
    using Handlers::operator()...;
};

template <class... Handlers> overloaded(Handlers...) -> overloaded<Handlers...>;

} // namespace kelvara
