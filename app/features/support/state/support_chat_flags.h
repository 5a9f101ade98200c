#pragma once

#include "models/support/feature_flags.h"

#include <memory>

namespace kelvara::support {

class SupportChatBloc;

// The feature flags of the support chat's holder, for the screens that read only them.
class SupportChatFlags final : public models::FeatureFlagsHolder {
public:
    explicit SupportChatFlags(std::shared_ptr<SupportChatBloc> bloc);

private:
    std::shared_ptr<SupportChatBloc> m_bloc;
};

} // namespace kelvara::support
