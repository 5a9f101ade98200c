#include "features/settings/ui/settings_page_base.h"

#include "core/settings/app_config_cubit.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"

#include <QVBoxLayout>

namespace kelvara::settings {

SettingsPageBase::SettingsPageBase(core::AppConfigCubit &settings, const SettingsTexts &texts,
                                   QWidget *parent)
    : QScrollArea(parent)
    , m_settings(settings)
    , m_texts(texts)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(24, 0, 24, 24);
    m_column->setSpacing(0);
    setWidget(body);
    body->setAutoFillBackground(false); // the window's card shows through
}

void SettingsPageBase::follow(std::function<void(const core::AppConfigState &)> apply)
{
    m_followers.push_back(std::move(apply));
}

void SettingsPageBase::startFollowing()
{
    m_column->addStretch(1);
    m_settings.watch(this, [this](const core::AppConfigState &state) {
        for (const auto &apply : m_followers)
            apply(state);
    });
}

ui::AppSwitch *SettingsPageBase::addSwitch(const QString &name, const QString &title,
                                           const std::optional<QString> &subtitle,
                                           const QString &icon,
                                           bool (*read)(const core::AppConfigState &),
                                           std::function<void()> onChange)
{
    auto *row = ui::makeSwitchSettingRow(
        title, subtitle, icon, read(m_settings.state()),
        [onChange = std::move(onChange)](bool) { onChange(); }, false);
    row->setObjectName(name);
    auto *toggle = row->findChild<ui::AppSwitch *>();
    follow([toggle, read](const core::AppConfigState &state) { toggle->setValue(read(state)); });
    m_column->addWidget(row);
    return toggle;
}

} // namespace kelvara::settings
