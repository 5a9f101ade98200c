/*
 * Gives the settings pages a scrolling column, ready-made rows and one subscription to the
 * settings. A page adds its rows in its constructor; the methods that show a setting register a
 * follower for it, and startFollowing, called last, subscribes once and passes each reported state
 * to the followers. A user's change goes to the cubit, and the rows pick up the result through
 * their followers. The rows refer to the cubit without owning it, so it must outlive the page.
 */
#include "features/settings/ui/settings_page_base.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/ui/settings_rows.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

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
    // The kit's thin bar: the style's own one costs a good part of the window's first paint.
    setVerticalScrollBar(new ui::SlimScrollBar(this));
    viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(24, 0, 24, 24);
    m_column->setSpacing(0);
    // setWidget turns the body's fill on, so the line that turns it off has to come after it.
    setWidget(body);
    body->setAutoFillBackground(false); // the window's card shows through
}

void SettingsPageBase::follow(std::function<void(const core::AppConfigState &)> apply)
{
    m_followers.push_back(std::move(apply));
}

// To be called once, after the last row: the stretch goes in at this point, and a row added later
// would land below it, at the foot of the page. Followers run in the order they were registered.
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
                                           const std::optional<QString> &icon,
                                           bool (*read)(const core::AppConfigState &),
                                           std::function<void()> onChange)
{
    // The wrapper drops the switch's new value: onChange is expected to toggle the setting itself,
    // and it must not be empty.
    auto *row = ui::makeSwitchSettingRow(
        title, subtitle, icon, read(m_settings.state()),
        [onChange = std::move(onChange)](bool) { onChange(); }, false);
    row->setObjectName(name);
    // The follower and the caller use this pointer, so the row has to contain an AppSwitch.
    auto *toggle = row->findChild<ui::AppSwitch *>();
    follow([toggle, read](const core::AppConfigState &state) { toggle->setValue(read(state)); });
    m_column->addWidget(row);
    return toggle;
}

void SettingsPageBase::addLanguage()
{
    std::vector<ui::DropdownItem> items;
    for (const QString &code : supportedLanguages())
        items.push_back({.value = code, .label = languageLabel(code, texts())});
    const QString current = settings().state().appLocale.languageCode;
    // A current language outside the supported list is added at the end, so that the dropdown has
    // an entry for its value: "de", if not supported, would be offered only when it is in use as
    // the page is built. Both calls must return the same container, as their iterators are
    // compared.
    if (std::ranges::find(supportedLanguages(), current) == supportedLanguages().end())
        items.push_back({.value = current, .label = languageLabel(current, texts())});
    auto *dropdown =
        new ui::AppDropdown(std::move(items), current,
                            {.label = texts().language, .look = ui::AppDropdown::Look::settings});
    dropdown->setObjectName(u"languageDropdown"_s);
    core::AppConfigCubit &s = settings();
    dropdown->setOnChanged([&s](const QVariant &value) {
        // Choosing the language already in use is not sent on to the cubit.
        if (value.toString() != s.state().appLocale.languageCode)
            s.setAppLocale(core::canonicalLocale(value.toString(), {}));
    });
    follow([dropdown](const core::AppConfigState &state) {
        dropdown->setValue(state.appLocale.languageCode);
    });
    column()->addWidget(dropdown);
}

void SettingsPageBase::addTopicRows(const TopicRoutes &routes,
                                    const std::function<void(const QString &)> &open)
{
    const std::tuple<QString, QString, QString> topics[] = {
        {routes.general, texts().general, u"assets/new_icons/size24/ic_gear.svg"_s},
        {routes.audio, texts().audio, u"assets/new_icons/size24/ic_speaker.svg"_s},
        {routes.video, texts().video, u"assets/new_icons/size24/ic_video.svg"_s},
    };
    // The function and the route are copied into each row, as the local table is gone before a tap
    // and the caller's function may be.
    for (const auto &[route, title, icon] : topics)
        column()->addWidget(
            topicRow(u"topic:"_s + route, title, icon, [open, route] { open(route); }));
}

void SettingsPageBase::addThemeChoice()
{
    column()->addWidget(settingsHeading(texts().applicationTheme));
    const std::pair<core::ThemeMode, QString> themes[] = {
        {core::ThemeMode::system, texts().themeSystem},
        {core::ThemeMode::light, texts().themeLight},
        {core::ThemeMode::dark, texts().themeDark},
    };
    core::AppConfigCubit &s = settings();
    // A tap does not tick its own row: it sets the mode, and the followers then compare the new
    // state with their rows' modes. All of them read the same themeMode, so ticking one row clears
    // the others.
    for (const auto &[mode, label] : themes) {
        column()->addSpacing(12);
        auto *row = new ui::RadioOptionRow(s.state().themeMode == mode, label);
        row->setObjectName(u"theme:"_s + values::textOfName(values::enumName(mode)));
        row->setOnTap([&s, mode] { s.setThemeMode(mode); });
        follow([row, mode](const core::AppConfigState &state) {
            row->setSelected(state.themeMode == mode);
        });
        column()->addWidget(row);
    }
}

} // namespace kelvara::settings
