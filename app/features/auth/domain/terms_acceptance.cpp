#include "features/auth/domain/terms_acceptance.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {

void setTermsOfUseAccepted(core::AppConfigCubit &settings, protocol::EventLogSink &log,
                           std::optional<bool> accepted)
{
    core::AppConfigState next = settings.state();
    const bool value = accepted.value_or(!next.isAgreeWithNewTermsOfUse);
    next.isAgreeWithNewTermsOfUse = value;
    next.backgroundsStatus = RequestInitial{};
    settings.change(std::move(next), true);
    log.logEvent(protocol::LogEventType::termsOfUseToggled, protocol::LogType::info,
                 u"Agree with new terms of use toggled to "_s + (value ? u"true"_s : u"false"_s));
}

} // namespace kelvara::auth
