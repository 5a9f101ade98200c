#include "composition/composition_areas.h"

namespace kelvara::composition {

// Its rows join here, in their order, as their classes land.
void registerRoomUseCasesAndHolders(Registrar & /*registrar*/) {}

} // namespace kelvara::composition
