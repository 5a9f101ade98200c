/*
 * Shows the application's language as a button with a popup list and changes it on a choice. A
 * choice goes only to the cubit, and the watch then moves the tick and rebuilds the button from
 * the new state. The menu keeps a pointer to the cubit and a reference to the texts, so both must
 * outlive it.
 */
#include "features/settings/ui/language_menu.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/domain/settings_sections.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

// A flag keeps its own colours.
class FlagPicture final : public QWidget {
public:
    explicit FlagPicture(QString asset)
        : m_asset(std::move(asset))
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ui::paintSvg(p, m_asset, QRectF(rect()), std::nullopt);
    }

private:
    QString m_asset;
};

QWidget *languageButton(const QString &code, const SettingsTexts &texts)
{
    auto *button = new QWidget;
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(8);
    // A language without a flag gets no picture and no gap; its label starts at the row's left
    // edge.
    if (const auto flag = languageFlag(code))
        row->addWidget(new FlagPicture(*flag));
    auto *label = new ui::KitLabel(
        languageLabel(code, texts),
        [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    label->setObjectName(u"languageShown"_s);
    label->setMaxLines(1);
    // The stretch gives the label the free width and keeps the arrow at the far end.
    row->addWidget(label, 1);
    auto *arrow = new ui::SvgIcon(u"assets/new_icons/size24/ic_chevron_down.svg"_s, {}, 24);
    arrow->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    row->addWidget(arrow);
    return button;
}

} // namespace

std::optional<QString> languageFlag(const QString &code)
{
    if (code == u"ru"_s)
        return u"assets/country_flag_icons/russia.svg"_s;
    if (code == u"en"_s)
        return u"assets/country_flag_icons/greatbritain.svg"_s;
    // Codes are matched exactly, so "RU" or "en_US" has no flag.
    return std::nullopt;
}

LanguageMenu::LanguageMenu(core::AppConfigCubit &settings, const SettingsTexts &texts,
                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"languageMenu"_s);
    std::vector<ui::MenuEntry> entries;
    for (const QString &code : supportedLanguages())
        entries.emplace_back(ui::MenuActionItem{.value = code,
                                                .label = languageLabel(code, texts),
                                                .leadingPicture = languageFlag(code),
                                                .name = u"language:"_s + code});
    core::AppConfigCubit *s = &settings;
    // Reads the cubit at each call, so a button rebuilt after a change shows the new language and
    // not the one the menu was made with.
    const auto stored = [s] { return s->state().appLocale.languageCode; };
    m_panel = new ui::PopupMenuPanel(
        [stored, &texts](bool) { return languageButton(stored(), texts); }, std::move(entries),
        [s](const QVariant &value) {
            // Picking the language already in use leaves the cubit alone.
            if (value.toString() != s->state().appLocale.languageCode)
                s->setAppLocale(core::canonicalLocale(value.toString(), {}));
        },
        {.showCheckmark = true, .selected = stored()});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    // The tick has to be moved here because the selected value above was read once, at
    // construction. The button's builder does not get this state; it asks the cubit again.
    settings.watch(this, [this](const core::AppConfigState &state) {
        m_panel->setSelected(state.appLocale.languageCode);
        m_panel->rebuildAnchor();
    });
}

} // namespace kelvara::settings
