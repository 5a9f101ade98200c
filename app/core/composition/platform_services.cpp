#include "core/composition/composition_areas.h"

namespace kelvara::composition {

// Its rows join here, in their order, as their classes land; rows 3 and 4 are awaited.
QCoro::Task<FailureOr<Unit>> registerPlatformServices(Registrar & /*registrar*/)
{
    co_return FailureOr<Unit>{}; // not Unit{}: QCoro would store it as "no result"
}

} // namespace kelvara::composition
