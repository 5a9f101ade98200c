/*
 * Lays out a fixed gap, the logo, a stretch and two buttons at the right. The first button opens a
 * popup anchored to itself, with a card built by the factory it was given. The second pushes the
 * name entry route, and a watch on the session sets whether that button is visible.
 */
#include "features/home/ui/home_top_bar.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/overlay/anchored_popup.h"

#include <QHBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::home {

HomeTopBar::HomeTopBar(AccountSession &session, HomeNavigation &navigation,
                       std::function<QWidget *()> makeMobileAppCard, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"homeTopBar"_s);
    setFixedHeight(kTopBarHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 16, 0);
    row->setSpacing(8);
    auto *leading = new QWidget(this);
    // An empty spacer: with the row spacing of 8 the logo starts at 76 in the bar. In
    // HomeShellLayout, which puts its top bar at 12, that is 88 from the window's left edge.
    leading->setFixedWidth(68);
    row->addWidget(leading);
    row->addWidget(new ui::ProductLogo(this));
    row->addStretch();
    m_mobileApp = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                                      ui::PriorityButtonStyle::primaryInvert, this),
                               &ui::PriorityButton::setLabel, &HomeTexts::mobileApp);
    m_mobileApp->setObjectName(u"mobileApp"_s);
    // The glyph takes the label's colour, so it stays visible on the hover fill.
    m_mobileApp->setIconGlyph(ui::KelvaraIcons::icon_smartphone);
    // The factory runs on each tap, so each popup gets a card of its own; with an empty factory
    // the tap does nothing.
    m_mobileApp->setOnTap([this, makeMobileAppCard = std::move(makeMobileAppCard)] {
        if (makeMobileAppCard)
            ui::AnchoredPopup::show(this, makeMobileAppCard(), std::nullopt, -80, m_mobileApp, {});
    });
    row->addWidget(m_mobileApp);
    m_signIn = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                                   ui::PriorityButtonStyle::primary, this),
                            &ui::PriorityButton::setLabel, &HomeTexts::signIn);
    m_signIn->setObjectName(u"signIn"_s);
    m_signIn->setIconGlyph(ui::KelvaraIcons::icon_arrow_right_and_bracket_trailing);
    // The navigation is captured by reference, so it must outlive this button.
    m_signIn->setOnTap(
        [&navigation] { navigation.push(u"authEnterName"_s, AuthEnterNameArgs{false}); });
    row->addWidget(m_signIn);
    session.watch(this, [this](const models::AuthCubitState &state) {
        m_signIn->setVisible(models::isGuestSignedIn(state));
    });
}

} // namespace kelvara::home
