/*
 * Builds the webinar's top bar and keeps its title, connection icon and participant count current.
 * The constructor creates the labels with empty texts and lays them out once; render() then fills
 * them from the holder's state and the widget's language. A state reported by the holder and a
 * change of language both lead to render(), which redraws all three parts together. The bar keeps
 * only a reference to the holder, so the holder has to outlive it.
 */
#include "features/meeting_screen/ui/handset/compact_webinar_app_bar.h"

#include "core/texts/localization_scope.h"
#include "core/texts/localized_texts.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "platform/media/participant.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace glyphs = ui::KelvaraIcons;
using platform::media::ConnectionQuality;

// Excellent and Unknown leave the switch and share the green look at the end, so a quality not yet
// known shows as a good connection, not as a warning. Lost, Poor and Good each return their own
// glyph and colour.
ConnectionQualityLook connectionQualityLookOf(ConnectionQuality quality)
{
    switch (quality) {
    case ConnectionQuality::Lost:
        return {glyphs::signal_cell_out, QColor(0xF4, 0x43, 0x36)};
    case ConnectionQuality::Poor:
        return {glyphs::signal_cell_bad, QColor(0xFF, 0x6E, 0x40)};
    case ConnectionQuality::Good:
        return {glyphs::signal_cell_normal, QColor(0xCD, 0xDC, 0x39)};
    case ConnectionQuality::Excellent:
    case ConnectionQuality::Unknown:
        break;
    }
    return {glyphs::signal_cell, QColor(0x4C, 0xAF, 0x50)};
}

CompactWebinarAppBar::CompactWebinarAppBar(MeetingRoomHolder &meeting, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_qualityIcon(new ui::SvgIcon(
          connectionQualityLookOf(ConnectionQuality::Unknown).glyph.asset(), {}, 20, this))
    , m_count(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
{
    setObjectName(u"compactWebinarAppBar"_s);
    setFixedHeight(kHeight);
    m_title->setObjectName(u"webinarTitle"_s);
    m_title->setMaxLines(1);
    m_qualityIcon->setObjectName(u"webinarConnectionQuality"_s);
    m_count->setObjectName(u"webinarParticipantCount"_s);
    auto *people = new ui::SvgIcon(glyphs::users.asset(), {}, 16, this);
    people->setObjectName(u"webinarUsersGlyph"_s);
    people->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });

    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    // The title takes no stretch and the spacer after the icon takes the spare width, so the icon
    // stays right beside a short title instead of moving to the bar's far edge.
    titleLine->addWidget(m_title, 0);
    titleLine->addWidget(m_qualityIcon);
    titleLine->addStretch(1);
    auto *countLine = new QHBoxLayout;
    countLine->setSpacing(6);
    countLine->addWidget(people);
    countLine->addWidget(m_count);
    countLine->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    column->addStretch(1);
    column->addLayout(titleLine);
    column->addLayout(countLine);
    column->addStretch(1);

    // The state passed in is ignored because render() reads the holder itself, which lets the
    // language change use the same path without a state at hand.
    meeting.watch(this, [this](const models::RoomNewState &) { render(); });
    onLanguageChange(this, [this] { render(); });
}

void CompactWebinarAppBar::render()
{
    const models::RoomNewState &state = m_meeting.state();
    const Language language = languageOf(this);
    m_title->setText(roomDisplayTitle(state, language));
    m_count->setText(LocalizedTexts(language).participantsCountText(roomParticipantCount(state)));
    // Before the user has a local participant the quality falls back to Unknown. It is stored as
    // well as drawn, so that qualityShown() agrees with the icon.
    const auto local = currentLocalParticipant(state);
    m_quality = local ? local->connectionQuality : ConnectionQuality::Unknown;
    const ConnectionQualityLook look = connectionQualityLookOf(m_quality);
    m_qualityIcon->setAsset(look.glyph.asset());
    m_qualityIcon->setTint(look.color);
}

} // namespace kelvara::room
