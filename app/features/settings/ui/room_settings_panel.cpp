/*
 * Shows one settings page at a time under a header with a back button and a title. A stack of
 * routes decides which: open pushes, back pops, and showRoute then replaces the page with a new
 * one for the top route. Going from the main page through video to output quality makes the stack
 * three deep, so two steps back return to the main page and a third leaves the panel.
 */
#include "features/settings/ui/room_settings_panel.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/ui/room_settings_pages.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {

// The texts are looked up through m_services, as the argument has been moved from by then;
// m_services must stay declared before m_texts.
RoomSettingsPanel::RoomSettingsPanel(SettingsServices services, std::function<void()> leave,
                                     QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_leave(std::move(leave))
    , m_texts(&settingsTextsFor(m_services.settings->state()))
    , m_routes{kRoomSettingsRoute}
    , m_column(new QVBoxLayout(this))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
{
    setObjectName(u"roomSettingsPanel"_s);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    auto *backButton = new ui::SvgIconButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s, 24);
    backButton->setObjectName(u"roomSettingsBack"_s);
    backButton->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    backButton->setOnTap([this] { back(); });
    m_title->setObjectName(u"roomSettingsTitle"_s);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 0);
    header->setSpacing(12);
    header->addWidget(backButton);
    header->addWidget(m_title, 1);
    m_column->addLayout(header);
    // A new language relabels the page shown.
    m_services.settings->watch(this, [this](const core::AppConfigState &state) {
        // Texts are compared by address, so settingsTextsFor has to return the same object for the
        // same language. The pointer is swapped before showRoute, which reads the title and labels
        // through it.
        const SettingsTexts *texts = &settingsTextsFor(state);
        if (std::exchange(m_texts, texts) != texts)
            showRoute();
    });
    showRoute();
}

void RoomSettingsPanel::open(const QString &route)
{
    m_routes.append(route);
    showRoute();
}

void RoomSettingsPanel::back()
{
    // The last route is never removed, so route() always finds one.
    if (m_routes.size() < 2) {
        if (m_leave)
            m_leave();
        return;
    }
    m_routes.removeLast();
    showRoute();
}

// The old page goes on the next turn: a tap on it may be what asked for this.
void RoomSettingsPanel::showRoute()
{
    if (m_page) {
        // The old page stays a child of the panel until it is deleted, so it is hidden to keep it
        // from showing beside the new one.
        m_page->hide();
        m_column->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_title->setText(titleOf(route()));
    m_page = makePage(route());
    m_column->addWidget(m_page, 1);
}

// An unknown route gives the main page, and titleOf falls back to the main title in the same way;
// a new route has to be added to both.
QWidget *RoomSettingsPanel::makePage(const QString &route)
{
    const auto openRoute = [this](const QString &next) { open(next); };
    if (route == kRoomGeneralSettingsRoute)
        return new RoomGeneralSettingsPage(m_services, *m_texts);
    if (route == kRoomAudioSettingsRoute)
        return new RoomAudioSettingsPage(m_services, *m_texts);
    if (route == kRoomVideoSettingsRoute)
        return new RoomVideoSettingsPage(m_services, *m_texts, openRoute);
    if (route == kRoomOutputQualityRoute)
        return new OutputQualityPage(m_services, *m_texts, true);
    return new RoomSettingsMainPage(m_services, *m_texts, openRoute);
}

QString RoomSettingsPanel::titleOf(const QString &route) const
{
    if (route == kRoomGeneralSettingsRoute)
        return m_texts->general;
    if (route == kRoomAudioSettingsRoute)
        return m_texts->audio;
    if (route == kRoomVideoSettingsRoute)
        return m_texts->video;
    if (route == kRoomOutputQualityRoute)
        return m_texts->outputQuality;
    return m_texts->title;
}

} // namespace kelvara::settings
