/*
 * Builds the small rows that several settings pages share, and empties a holder of them again. The
 * builders set no parent, so a caller has to put the result into a layout. Colours and text styles
 * are passed as functions of the widget, not as fixed values, so they are looked up in the theme
 * of the widget being drawn.
 */
#include "features/settings/ui/settings_rows.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {

QString inDevelopment(const QString &title, const SettingsTexts &texts, const QString &separator)
{
    return title + separator + u'(' + texts.inDevelopment.toLower() + u')';
}

QWidget *trailingChevron()
{
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_chevron_right.svg"_s, {}, 24);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return icon;
}

QWidget *settingsHeading(const QString &text)
{
    return new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
}

QWidget *inDevelopmentSwitch(const QString &name, const QString &title,
                             const std::optional<QString> &subtitle)
{
    auto *row = ui::makeSwitchSettingRow(title, subtitle, std::nullopt, false, {}, false);
    row->setObjectName(name);
    // findChild searches the whole subtree and gives null without a match, so this relies on
    // makeSwitchSettingRow having put an AppSwitch in the row.
    row->findChild<ui::AppSwitch *>()->setEnabled(false);
    return row;
}

QWidget *topicRow(const QString &name, const QString &title, std::optional<QString> icon,
                  std::function<void()> onTap)
{
    auto *row = ui::makeListRow(
        {.title = title, .iconAsset = std::move(icon), .trailing = trailingChevron()},
        std::move(onTap));
    row->setObjectName(name);
    return row;
}

void clearRows(QWidget *holder)
{
    // takeAt unlinks the item but deletes nothing, so the widget and its item are each deleted
    // here; a spacer's null widget is harmless. Deletion is immediate: don't call this from a
    // handler of one of these rows.
    while (QLayoutItem *item = holder->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace kelvara::settings
