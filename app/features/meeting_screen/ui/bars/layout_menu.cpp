/*
 * Shows the room layout in force on a trigger button and offers the layouts and the traffic-saving
 * switch in its menu. Picks and toggles go out through the actions; the stored layout and traffic
 * state follow the settings instead, whose watcher calls show() with the new state. show() stores
 * that state, rebuilds the entries and, if the layout changed, the trigger. The view builders read
 * m_layout and m_saveTraffic when they run, so the members must be set before the panel is told to
 * rebuild.
 */
#include "features/meeting_screen/ui/bars/layout_menu.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using core::RoomLayoutType;

struct LayoutChoice {
    RoomLayoutType layout;
    const char16_t *name;
    // A pointer to a member rather than a text, so the label is looked up in the texts current
    // when a view is built.
    QString MeetingScreenTexts::*label;
    const char16_t *icon;
};

constexpr LayoutChoice kChoices[] = {
    {RoomLayoutType::speaker, u"layout:speaker", &MeetingScreenTexts::speakerLayout,
     u"assets/new_icons/size24/ic_grid_trailing_third_inset_square.svg"},
    {RoomLayoutType::gallery, u"layout:gallery", &MeetingScreenTexts::standardLayout,
     u"assets/new_icons/size24/ic_grid_table_view_square.svg"},
    {RoomLayoutType::galleryExtended, u"layout:galleryExtended",
     &MeetingScreenTexts::extendedLayout, u"assets/new_icons/size24/ic_grid_3x3_square.svg"},
};

// A layout missing from kChoices is shown as the speaker layout, the first entry. The result
// refers into the static table, so it stays valid after the call.
const LayoutChoice &choiceOf(RoomLayoutType layout)
{
    for (const LayoutChoice &choice : kChoices)
        if (choice.layout == layout)
            return choice;
    return kChoices[0];
}

ui::KitLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    label->setMaxLines(1);
    return label;
}

// Lays an icon and a label out in the row and returns the line so that the caller can append a
// trailing widget. The label's stretch of 1 takes the free width, which pushes that widget to the
// far end.
QHBoxLayout *iconRow(QWidget *row, const QString &icon, const QString &text)
{
    row->setMinimumHeight(56);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(12);
    auto *shown = new ui::SvgIcon(icon, {}, 24, row);
    shown->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    line->addWidget(shown);
    line->addWidget(rowLabel(text, row), 1);
    return line;
}

// The whole row toggles, as its switch does.
class TrafficSavingRow final : public QWidget {
public:
    TrafficSavingRow(std::function<void()> toggle, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_toggle(std::move(toggle))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press dragged off the row and released outside it does not toggle.
        if (rect().contains(event->position().toPoint()) && m_toggle)
            m_toggle();
    }

private:
    std::function<void()> m_toggle;
};

} // namespace

LayoutMenu::LayoutMenu(core::AppConfigHolder &settings, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_layout(settings.state().roomLayoutType)
    , m_saveTraffic(settings.state().isSaveTraffic)
    , m_panel(new ui::PopupMenuPanel([this](bool open) { return makeTrigger(open); }, {},
                                     [this](const QVariant &value) {
                                         // Undoes the conversion in show(), where each layout
                                         // entry stores its enum as an int.
                                         const auto layout = RoomLayoutType(value.toInt());
                                         if (m_actions.chooseLayout)
                                             m_actions.chooseLayout(layout);
                                     },
                                     {.menuWidth = 240}, this))
{
    setObjectName(u"layoutMenu"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_panel);
    // m_layout already holds this state's layout, so this first call fills the menu without
    // rebuilding the trigger.
    show(settings.state());
    settings.watch(this, [this](const core::AppConfigState &next) { show(next); });
    // The entries are made as the menu opens; the trigger shows the layout's name now.
    onLanguageChange(this, [this] { m_panel->rebuildAnchor(); });
}

void LayoutMenu::show(const core::AppConfigState &settings)
{
    // Compared before m_layout is overwritten; a change of traffic saving alone leaves the trigger
    // as it is.
    const bool relabel = settings.roomLayoutType != m_layout;
    m_layout = settings.roomLayoutType;
    m_saveTraffic = settings.isSaveTraffic;
    // The switch is made by makeTrafficRow(), so there may be none yet; one that exists is set in
    // place.
    if (m_trafficSwitch)
        m_trafficSwitch->setValue(m_saveTraffic);
    std::vector<ui::MenuEntry> entries;
    // The builders keep a reference to choice after the loop ends, which holds because kChoices
    // has static storage.
    for (const LayoutChoice &choice : kChoices)
        entries.emplace_back(ui::MenuHeaderEntry{
            .makeView =
                [this, &choice] {
                    auto *view = new QWidget;
                    view->setObjectName(QString::fromUtf16(choice.name));
                    QHBoxLayout *line = iconRow(view, QString::fromUtf16(choice.icon),
                                                textsOf<MeetingScreenTexts>(this).*choice.label);
                    // The layout in force is checked, as menus mark
                    // their current choice.
                    if (choice.layout == m_layout) {
                        auto *check = new ui::SvgIcon(u"assets/new_icons/size24/ic_checkmark.svg"_s,
                                                      {}, 24, view);
                        check->setObjectName(u"currentLayout"_s);
                        check->setTintFrom(
                            [](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
                        line->addWidget(check);
                    }
                    return view;
                },
            .value = QVariant(int(choice.layout))});
    // This entry has no value: the row and its switch call the toggle action themselves instead of
    // choosing a layout.
    entries.emplace_back(ui::MenuHeaderEntry{.makeView = [this] { return makeTrafficRow(); }});
    m_panel->setEntries(std::move(entries));
    if (relabel)
        m_panel->rebuildAnchor();
}

QWidget *LayoutMenu::makeTrigger(bool open) const
{
    const LayoutChoice &choice = choiceOf(m_layout);
    auto *trigger = new ui::PriorityButton(textsOf<MeetingScreenTexts>(this).*choice.label,
                                           ui::PriorityButtonSize::medium,
                                           ui::PriorityButtonStyle::primaryInvert);
    trigger->setObjectName(u"layoutMenuButton"_s);
    trigger->setIconAsset(QString::fromUtf16(choice.icon));
    // The panel takes the presses; the trigger only draws, and must not draw as disabled.
    trigger->setAttribute(Qt::WA_TransparentForMouseEvents);
    trigger->setOnTap([] {});
    trigger->setActive(open);
    return trigger;
}

QWidget *LayoutMenu::makeTrafficRow()
{
    auto *row = new TrafficSavingRow([this] {
        if (m_actions.toggleSaveTraffic)
            m_actions.toggleSaveTraffic();
    });
    row->setObjectName(u"saveTraffic"_s);
    QHBoxLayout *line = iconRow(row, u"assets/new_icons/size24/ic_flash.svg"_s,
                                textsOf<MeetingScreenTexts>(this).trafficSaving);
    // A fresh switch starts from the last stored setting, and m_trafficSwitch then points show()
    // at the newest row's switch.
    m_trafficSwitch = new ui::AppSwitch(m_saveTraffic, row);
    // The switch's new value is dropped, because the action takes no argument; the shown value is
    // set again from the settings in show().
    m_trafficSwitch->setOnChanged([this](bool) {
        if (m_actions.toggleSaveTraffic)
            m_actions.toggleSaveTraffic();
    });
    line->addWidget(m_trafficSwitch);
    return row;
}

} // namespace kelvara::room
