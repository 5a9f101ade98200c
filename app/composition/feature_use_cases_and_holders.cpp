#include "composition/composition_areas.h"

#include "core/release_notes/release_notes_bloc.h"

namespace kelvara::composition {

// Rows 99 to 150, in their order, as their classes land.
void registerFeatureUseCasesAndHolders(Registrar &registrar)
{
    core::ServiceLocator &locator = registrar.locator();
    // Row 148: a new release-notes holder for each home screen.
    registrar.addFactory<core::ReleaseNotesBloc>([&locator] {
        return std::make_shared<core::ReleaseNotesBloc>(
            lookUp<core::ReleaseNotesRepository>(locator));
    });
}

} // namespace kelvara::composition
