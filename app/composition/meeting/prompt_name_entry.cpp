#include "composition/meeting/prompt_name_entry.h"

#include "features/profile/ui/join_name_prompt.h"
#include "ui_kit/controls/text_fields.h"

namespace kelvara::composition {

PromptNameEntry::PromptNameEntry()
    : m_prompt(new profile::JoinNamePrompt({}, {}))
{
    m_prompt->setFocusProxy(m_prompt->field()->input());
}

// The prompt goes with the form that holds it; one never placed goes here.
PromptNameEntry::~PromptNameEntry()
{
    if (!m_prompt->parent())
        delete m_prompt;
}

QWidget *PromptNameEntry::view() const
{
    return m_prompt;
}

QString PromptNameEntry::name() const
{
    return m_prompt->name();
}

void PromptNameEntry::setName(const QString &name)
{
    m_prompt->field()->setText(name);
}

void PromptNameEntry::setOptions(Options options)
{
    // Same values, same box: a new box for nothing would drop the focus on it.
    if (m_applied && options.editable == m_options.editable &&
        options.remember == m_options.remember && options.offerRemember == m_options.offerRemember)
        return;
    m_applied = true;
    m_options = options;
    m_prompt->setOptions({options.editable, options.remember, options.offerRemember,
                          std::move(options.onToggleRemember)});
}

void PromptNameEntry::onNameChanged(std::function<void(const QString &)> changed)
{
    QObject::connect(m_prompt, &profile::JoinNamePrompt::nameChanged, m_prompt, std::move(changed));
}

} // namespace kelvara::composition
