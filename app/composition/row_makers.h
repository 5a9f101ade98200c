#pragma once

#include "composition/registrar.h"

#include <memory>

namespace kelvara::composition {

// A factory of T from the services it looks up, handed over in that order. The services are
// singletons the locator keeps, so T may hold on to them by reference.
template <class T, class... Needs> Registrar::Make<T> madeOf(core::ServiceLocator &locator)
{
    return [&locator] { return std::make_shared<T>(*lookUp<Needs>(locator)...); };
}

// A use case over one repository, under its row's name (its own is a template's).
template <class UseCase, class Repository>
void addUseCaseOver(Registrar &registrar, const char *rowName)
{
    registrar.addFactory<UseCase>(madeOf<UseCase, Repository>(registrar.locator()),
                                  QString::fromLatin1(rowName));
}

} // namespace kelvara::composition
