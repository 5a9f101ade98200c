/*
 * Starts from the flags the bloc holds at construction, then republishes them whenever the watch
 * reports a change, keeping the bloc alive meanwhile.
 */
#include "features/support/state/support_chat_flags.h"

#include "features/support/state/support_chat_bloc.h"

namespace kelvara::support {

SupportChatFlags::SupportChatFlags(std::shared_ptr<SupportChatBloc> bloc)
    : models::FeatureFlagsHolder(bloc->state().featureFlagsMap)
    , m_bloc(std::move(bloc))
{
    m_bloc->watch(this, &models::SupportChatState::featureFlagsMap,
                  [this](const models::FeatureFlagMap &flags) { publish(flags); });
}

} // namespace kelvara::support
