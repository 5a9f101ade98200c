/*
 * Builds a centred column of icon, title, text and buttons for one refusal reason, fixed at
 * construction. The reason picks the icon, whether there is an authorize button and, in
 * applyTexts(), the two texts. The callbacks in Actions are moved into the buttons, so the page
 * itself keeps none. A language change runs applyTexts() for the title and text, while the button
 * labels are bound by localizeText().
 */
#include "features/meeting_session/ui/prejoin/join_refusal_page.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/prejoin/centred_column.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Both not-found reasons share the magnifying glass, and privateMeeting leaves the switch for the
// exclamation mark. With no default label, a compiler that checks enum switches can point out a
// new reason left out here.
QString iconOf(JoinRefusal refusal)
{
    switch (refusal) {
    case JoinRefusal::invitationNotFound:
    case JoinRefusal::noSuchMeeting:
        return u"assets/new_icons/size24/ic_magnifyingglass.svg"_s;
    case JoinRefusal::privateMeeting:
        break;
    }
    return u"assets/new_icons/size24/ic_exclamation_circle.svg"_s;
}

ui::PriorityButton *makeButton(const QString &name, ui::PriorityButtonStyle style,
                               std::function<void()> onTap, QWidget *parent)
{
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::large, style, parent);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

// The labels, the icon and the buttons are made without a parent: adding them to the column's
// layout gives them to the column widget, which then owns them.
JoinRefusalPage::JoinRefusalPage(JoinRefusal refusal, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_refusal(refusal)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_text(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }))
{
    setObjectName(u"joinRefusalPage"_s);
    auto *content = centredColumn(this);
    auto *icon = new ui::SvgIcon(iconOf(refusal), {}, 88);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    icon->setFixedSize(88, 88);
    content->addWidget(icon, 0, Qt::AlignHCenter);
    content->addSpacing(24);
    m_title->setObjectName(u"refusalTitle"_s);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(m_title);
    content->addSpacing(8);
    m_text->setObjectName(u"refusalText"_s);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(m_text);
    content->addSpacing(32);
    // This has to come before Back, whose style depends on whether m_authorize is set: secondary
    // for privateMeeting, primary otherwise. For the other reasons m_authorize stays null and
    // actions.authorize is not used.
    if (refusal == JoinRefusal::privateMeeting) {
        m_authorize = makeButton(u"authorize"_s, ui::PriorityButtonStyle::primary,
                                 std::move(actions.authorize), nullptr);
        localizeText(m_authorize, &ui::PriorityButton::setLabel, &MeetingSessionTexts::authorize);
        content->addWidget(m_authorize);
        content->addSpacing(12);
    }
    // Beside Authorization, Back is the second choice.
    m_back = makeButton(u"back"_s,
                        m_authorize ? ui::PriorityButtonStyle::secondary
                                    : ui::PriorityButtonStyle::primary,
                        std::move(actions.back), nullptr);
    localizeText(m_back, &ui::PriorityButton::setLabel, &MeetingSessionTexts::back);
    content->addWidget(m_back);
    onLanguageChange(this, [this] { applyTexts(); });
}

QString JoinRefusalPage::title() const
{
    // The label is the only store of the title, so this is in the language last applied.
    return m_title->text();
}

QString JoinRefusalPage::text() const
{
    return m_text->text();
}

void JoinRefusalPage::applyTexts()
{
    const auto &texts = textsOf<MeetingSessionTexts>(this);
    // Each case writes title and text together, so the two cannot describe different reasons.
    switch (m_refusal) {
    case JoinRefusal::invitationNotFound:
        m_title->setText(texts.invitationNotFoundTitle);
        m_text->setText(texts.invitationNotFoundText);
        return;
    case JoinRefusal::privateMeeting:
        m_title->setText(texts.privateMeetingTitle);
        m_text->setText(texts.privateMeetingText);
        return;
    case JoinRefusal::noSuchMeeting:
        m_title->setText(texts.noSuchMeetingTitle);
        m_text->setText(texts.noSuchMeetingText);
        return;
    }
}

} // namespace kelvara::room
