/*
 * Sets a bar with Back and title over a list that can be replaced. The bar is made once in the
 * constructor; build() fills in the title and swaps the list, first at construction and again when
 * the settings state leads to a different texts object.
 */
#include "features/settings/ui/compact_settings_page.h"

#include "core/settings/app_config_cubit.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {

CompactSettingsPage::CompactSettingsPage(core::AppConfigCubit &settings, TitleOf title,
                                         MakeBody body, std::function<void()> back, QWidget *parent)
    : QWidget(parent)
    , m_titleOf(std::move(title))
    , m_makeBody(std::move(body))
    , m_texts(&settingsTextsFor(settings.state()))
    , m_column(new QVBoxLayout(this))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 12);
    bar->setSpacing(12);
    // An empty function means there is nowhere to go back to, so no button is made and the title
    // starts at the left margin.
    if (back) {
        auto *button = new ui::SvgIconButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s, 24);
        button->setObjectName(u"compactSettingsBack"_s);
        button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        button->setOnTap(std::move(back));
        bar->addWidget(button);
    }
    m_title->setObjectName(u"compactSettingsTitle"_s);
    m_title->setMaxLines(1);
    bar->addWidget(m_title, 1);
    m_column->addLayout(bar);
    settings.watch(this, [this](const core::AppConfigState &state) {
        const SettingsTexts *texts = &settingsTextsFor(state);
        // The new pointer is stored before the comparison, so build() already reads the new texts.
        // While the pointer stays the same, other settings can change without the list being
        // replaced.
        if (std::exchange(m_texts, texts) != texts)
            build();
    });
    // m_texts was set from the current state, so a report in the same language builds nothing; the
    // first list has to be made here.
    build();
}

// The old list goes on the next turn: the language menu on it may be what asked for this.
void CompactSettingsPage::build()
{
    if (m_body) {
        m_body->hide();
        m_column->removeWidget(m_body);
        m_body->deleteLater();
    }
    m_title->setText(m_titleOf(*m_texts));
    m_body = m_makeBody(*m_texts);
    m_column->addWidget(m_body, 1);
}

} // namespace kelvara::settings
