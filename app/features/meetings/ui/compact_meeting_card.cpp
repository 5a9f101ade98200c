/*
 * Shows a meeting as a card of fixed height with its title, last visit and star, and opens a sheet
 * of further actions from the dots button. setRoom stores the room, and showTexts derives both
 * lines from it, again whenever the language changes. The sheet has to be built before the modal
 * around it exists, so openActions gives its buttons a shared slot for the close function and
 * fills it afterwards.
 */
#include "features/meetings/ui/compact_meeting_card.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/meeting_card_texts.h"
#include "features/meetings/ui/card_modal.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/outlined_list_frame.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

constexpr int kSheetWidth = 400;

ui::KitLabel *label(int lines, bool secondary, const char *name)
{
    // Style and colour are passed as functions of a widget, so they are looked up in its theme and
    // not fixed when the label is made.
    auto *shown = new ui::KitLabel(
        {},
        [secondary](const QWidget *w) {
            return secondary ? ui::appTextStylesOf(w).regular14 : ui::appTextStylesOf(w).medium16;
        },
        [secondary](const QWidget *w) {
            return secondary ? ui::appUiColorsOf(w).textSecondary
                             : ui::appUiColorsOf(w).textPrimary;
        });
    shown->setMaxLines(lines);
    shown->setObjectName(QString::fromLatin1(name));
    // Lets the mouse through to the widget beneath, so a tap on the card's text counts as a tap on
    // the card.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shown;
}

// The sheet of one compact card: the meeting over its last visit, "Copy link", then "Delete".
QWidget *actionsSheet(const QString &title, const QString &visited, const MeetingListsTexts &texts,
                      std::function<void()> copy, std::function<void()> remove,
                      const std::shared_ptr<std::function<void()>> &close)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(u"meetingActionsSheet"_s);
    auto *heading = label(2, false, "sheetTitle");
    heading->setText(title);
    auto *when = label(1, true, "sheetVisited");
    when->setText(visited);
    auto *cross = new ui::SvgIconButton(ui::KelvaraIcons::close.asset(), 24);
    cross->setObjectName(u"sheetClose"_s);
    cross->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    // Goes through the shared pointer at the moment of the tap. The function behind it is still
    // empty while the sheet is built, so a copy taken here would stay empty.
    cross->setOnTap([close] { (*close)(); });
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(heading);
    titles->addWidget(when);
    auto *header = new QHBoxLayout;
    header->addLayout(titles, 1);
    header->addWidget(cross, 0, Qt::AlignTop);
    auto *copyEntry = new ui::PriorityButton(texts.copyLink, ui::PriorityButtonSize::medium,
                                             ui::PriorityButtonStyle::secondary);
    copyEntry->setObjectName(u"sheetCopyLink"_s);
    copyEntry->setButtonWidth(-1);
    copyEntry->setIconAsset(ui::KelvaraIcons::chain_link.asset());
    copyEntry->setOnTap([copy = std::move(copy), close] {
        copy();
        (*close)();
    });
    auto *deleteEntry = new ui::PriorityButton(texts.deleteConfirm, ui::PriorityButtonSize::medium,
                                               ui::PriorityButtonStyle::danger);
    deleteEntry->setObjectName(u"sheetDelete"_s);
    deleteEntry->setButtonWidth(-1);
    deleteEntry->setIconAsset(ui::KelvaraIcons::trash.asset());
    // The sheet goes before the removal starts.
    deleteEntry->setOnTap([remove = std::move(remove), close] {
        (*close)();
        remove();
    });
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    column->addLayout(header);
    column->addWidget(copyEntry);
    column->addWidget(new ui::ListDivider);
    column->addWidget(deleteEntry);
    return sheet;
}

} // namespace

CompactMeetingCard::CompactMeetingCard(RoomCardActions actions, std::function<QDateTime()> now,
                                       QWidget *parent)
    : KitControl(parent)
    , m_actions(std::move(actions))
    , m_now(std::move(now))
    , m_title(label(3, false, "cardTitle"))
    , m_visited(label(1, true, "cardVisited"))
    , m_star(new ui::SvgIconButton(ui::KelvaraIcons::star.asset(), 24))
{
    setFixedHeight(kHeight);
    m_star->setObjectName(u"cardStar"_s);
    m_star->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    auto *dots = new ui::SvgIconButton(ui::KelvaraIcons::dots_v.asset(), 24);
    dots->setObjectName(u"cardActions"_s);
    dots->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    dots->setOnTap([this] { openActions(); });
    // Reads m_room at the tap, so this handler, set once, serves whichever room setRoom stored
    // last. A card without an open action ignores the tap.
    setOnTap([this] {
        if (m_actions.open)
            m_actions.open(m_room);
    });
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(m_title);
    lines->addWidget(m_visited);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(8);
    row->addLayout(lines, 1);
    row->addWidget(m_star);
    row->addWidget(dots);
    // The visit line comes from translated texts, so it has to be built again in the new language.
    onLanguageChange(this, [this] { showTexts(); });
}

void CompactMeetingCard::setRoom(models::RoomItemEntity room)
{
    m_room = std::move(room);
    // The room id makes the object name distinct for each meeting, and the name follows when the
    // card is given another room.
    setObjectName(u"compactCard:"_s + m_room.roomId);
    showRoomStar(*m_star, m_room, m_actions.toggleFavourite);
    showTexts();
}

void CompactMeetingCard::showTexts()
{
    m_title->setText(displayTitleOf(m_room));
    // The clock is asked on each refresh, so the text is worded for that moment and stays so until
    // the next call. m_now must hold a function, as calling an empty one throws.
    m_visited->setText(
        compactVisitedText(m_room.lastVisited, m_now(), textsOf<MeetingListsTexts>(this)));
}

void CompactMeetingCard::openActions()
{
    const MeetingListsTexts &texts = textsOf<MeetingListsTexts>(this);
    // Empty until the last statement of this method, since the close function comes from showing
    // the finished sheet. The buttons share ownership, which keeps the slot alive after this
    // method returns.
    auto close = std::make_shared<std::function<void()>>();
    const RoomAction copy = m_actions.copyLink;
    const RoomAction remove = m_actions.remove;
    // The sheet works on its own copy: if setRoom gives the card another room while the sheet is
    // open, copying and deleting still concern the meeting named in its heading.
    const models::RoomItemEntity room = m_room;
    QWidget *sheet = actionsSheet(
        displayTitleOf(m_room), m_visited->text(), texts,
        [copy, room] {
            if (copy)
                copy(room);
        },
        [remove, room] {
            if (remove)
                remove(room);
        },
        close);
    *close = showCardModal(this, sheet, kSheetWidth);
}

// Paints only the rounded background, which changes under the pointer; the labels and buttons are
// child widgets and draw themselves on top.
void CompactMeetingCard::paintEvent(QPaintEvent *)
{
    const ui::AppUiColors &colours = ui::appUiColorsOf(this);
    ui::fillRoundedRect(*this, 16,
                        states().hovered ? colours.fillSecondary : colours.cardBackground);
}

} // namespace kelvara::meetings
