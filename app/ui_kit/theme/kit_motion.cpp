#include "ui_kit/theme/kit_motion.h"

#include <QByteArray>

namespace kelvara::ui {
namespace {

bool &animationsOn()
{
    static bool on = qgetenv("KELVARA_ANIMATIONS") != "off";
    return on;
}

} // namespace

bool kitAnimationsOn()
{
    return animationsOn();
}

void setKitAnimations(bool on)
{
    animationsOn() = on;
}

} // namespace kelvara::ui
