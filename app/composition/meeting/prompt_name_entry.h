#pragma once

#include "features/meeting_session/ui/prejoin/join_name_entry.h"

#include <memory>

namespace kelvara::profile {
class JoinNamePrompt;
}

namespace kelvara::composition {

// The profile feature's name prompt as the pre-join form's name field.
class PromptNameEntry final : public room::JoinNameEntry {
public:
    PromptNameEntry();
    ~PromptNameEntry() override;
    [[nodiscard]] QWidget *view() const override;
    [[nodiscard]] QString name() const override;
    void setName(const QString &name) override;
    void setOptions(Options options) override;
    void onNameChanged(std::function<void(const QString &)> changed) override;

private:
    profile::JoinNamePrompt *m_prompt; // owned by the form once placed in it
    Options m_options;
    bool m_applied = false;
};

} // namespace kelvara::composition
