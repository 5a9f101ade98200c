/*
 * Turns a tap on the handset's hang-up button into one of three results: leaving at once, opening
 * a card with two choices, or closing that card. showView stores the room id and whether the user
 * may end the meeting for all; tap and act read them later, so showView has to run before a tap
 * can carry a room id. The direct path and both card buttons end in act, which closes the card
 * before it calls the page's callback.
 */
#include "features/meeting_screen/ui/handset/compact_leave_button.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/bars/leave_popups.h"
#include "features/meeting_screen/ui/handset/handset_controls.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace glyphs = ui::KelvaraIcons;

constexpr int kPadding = 16;
constexpr int kRadius = 12;

// The card the two choices lie on.
class ChoiceCard final : public QWidget {
public:
    explicit ChoiceCard(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(u"compactLeaveChoice"_s);
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedWidth(CompactLeaveButton::kPopupWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ui::fillRoundedRect(*this, kRadius, ui::appUiColorsOf(this).cardBackground);
    }
};

ui::PriorityButton *choiceButton(const QString &name, const QString &label, ui::IconGlyph glyph,
                                 ui::PriorityButtonStyle style, std::function<void()> tap)
{
    auto *button = new ui::PriorityButton(label, ui::PriorityButtonSize::large, style);
    button->setObjectName(name);
    button->setIconGlyph(glyph);
    button->setButtonWidth(-1);
    button->setOnTap(std::move(tap));
    return button;
}

} // namespace

CompactLeaveButton::CompactLeaveButton(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_button(handsetButton(glyphs::phone_down, u"compactLeave"_s, this))
{
    setObjectName(u"compactLeaveButton"_s);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_button);
    m_button->setOnTap([this] { tap(); });
}

CompactLeaveButton::~CompactLeaveButton()
{
    // The card's buttons capture this, so the card is closed while the members they use still
    // exist.
    closeChoice();
}

void CompactLeaveButton::showView(const QString &roomId, bool mayEndForAll)
{
    m_roomId = roomId;
    m_mayEndForAll = mayEndForAll;
    // A moderator who loses the right while the card is open loses the card too, so the choice to
    // end for all can't be tapped from an outdated card.
    if (!mayEndForAll)
        closeChoice();
}

void CompactLeaveButton::tap()
{
    // The open card is tested first, which makes a second tap on the button close it instead of
    // opening another.
    if (m_choice)
        closeChoice();
    else if (m_mayEndForAll)
        openChoice();
    else
        act(false);
}

void CompactLeaveButton::openChoice()
{
    const auto &texts = textsOf<HandsetTexts>(this);
    auto *card = new ChoiceCard;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(12);
    column->addWidget(choiceButton(u"compactEndForAll"_s, texts.endMeetingForAll,
                                   glyphs::phone_down_alt, ui::PriorityButtonStyle::danger,
                                   [this] { act(true); }));
    column->addWidget(choiceButton(u"compactLeaveMeeting"_s, texts.leaveMeeting, glyphs::log_out,
                                   ui::PriorityButtonStyle::secondary, [this] { act(false); }));
    m_choice = leaveCardAbove(*m_button, card);
    connect(m_choice, &ui::PopupSurface::dismissRequested, this, [this] { closeChoice(); });
    m_choice->open();
}

void CompactLeaveButton::closeChoice()
{
    // The pointer is dropped at once, even if the closed surface lives on for a moment, so the
    // next tap opens a new card. With no card open this does nothing.
    if (m_choice)
        m_choice->close();
    m_choice.clear();
}

// Last: leaving may take the page, and this button, away.
void CompactLeaveButton::act(bool endForAll)
{
    closeChoice();
    // Both are copied to the stack because the call may destroy this object: the running function
    // and the room id it gets by reference must not be members.
    const auto action = endForAll ? m_actions.endMeetingForAll : m_actions.leaveMeeting;
    const QString roomId = m_roomId;
    if (action)
        action(roomId);
}

} // namespace kelvara::room
