/*
 * Builds the header row of the participants panel: a tappable chooser and a plain label that carry
 * the same text, with a counter chip at the end. State comes in through showFilter, which finds
 * the selected filter's label, writes it to both labels, picks the visible widgets by the
 * moderator flag and rebuilds the menu. A pick in the menu goes out through the callback and
 * leaves the header as it is, so the owner has to call showFilter again for the new choice to
 * appear.
 */
#include "features/room/ui/participants_panel_header.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/popup_menu.h"
#include "ui_kit/controls/small_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using models::ParticipantFilter;

ui::KitLabel *makeTitle(QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    label->setMaxLines(1);
    return label;
}

} // namespace

// The labels are stored as plain strings in the language of the call, so a table kept across a
// language change still holds the old texts and has to be built anew.
QList<ParticipantFilterEntry> participantFilterTable(const QObject *context, bool hasWaitingRoom)
{
    QList<ParticipantFilterEntry> table{
        {ParticipantFilter::active, localized(context, u"Активные"_s, u"Active"_s)},
        {ParticipantFilter::banned, localized(context, u"Заблокированные"_s, u"Banned"_s)}};
    if (hasWaitingRoom)
        table.append({ParticipantFilter::waitingRoom,
                      localized(context, u"Комната ожидания"_s, u"Waiting room"_s)});
    return table;
}

ParticipantsPanelHeader::ParticipantsPanelHeader(std::function<void(ParticipantFilter)> choose,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_choose(std::move(choose))
    , m_chooser(new ui::PopupMenuPanel([this](bool) { return makeChooserAnchor(); }, {},
                                       [this](const QVariant &value) {
                                           // The value is the int that showFilter put into the
                                           // menu item, cast back to the enum. An empty callback
                                           // is allowed and makes a pick do nothing.
                                           if (m_choose)
                                               m_choose(ParticipantFilter(value.toInt()));
                                       },
                                       {.menuWidth = 240, .belowShift = QPoint(0, 4)}, this))
    , m_count(new ui::CounterChip({}, this))
    , m_label(makeTitle(this))
{
    m_chooser->setObjectName(u"participantFilterChooser"_s);
    m_count->setObjectName(u"participantFilterCount"_s);
    m_label->setObjectName(u"participantFilterLabel"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_chooser, 0);
    row->addWidget(m_label, 1);
    // For a moderator m_label is hidden, and this spacer takes the free width instead, which keeps
    // the chooser at one end of the row and the counter at the other.
    row->addStretch();
    row->addWidget(m_count);
}

QString ParticipantsPanelHeader::label() const
{
    // isVisibleTo asks whether the chooser would show once the header does, so the answer is right
    // even before the header is on screen, when isVisible would still be false.
    if (m_chooser->isVisibleTo(this))
        return m_chooserLabel ? m_chooserLabel->text() : QString();
    return m_label->text();
}

// Called by the menu panel through the lambda given to its constructor. The anchor is returned
// without a parent. m_chooserLabel then points at the label of the latest anchor and turns null by
// itself when that anchor is destroyed, which is why its users test it first.
QWidget *ParticipantsPanelHeader::makeChooserAnchor()
{
    auto *anchor = new QWidget;
    auto *row = new QHBoxLayout(anchor);
    row->setContentsMargins(8, 4, 4, 4);
    row->setSpacing(4);
    m_chooserLabel = makeTitle(anchor);
    // An anchor built after showFilter starts with the current text; one built during construction
    // gets the still empty m_text.
    m_chooserLabel->setText(m_text);
    row->addWidget(m_chooserLabel);
    auto *arrow = new ui::SvgIcon(u"assets/new_icons/size24/ic_chevron_down.svg"_s, {}, 24);
    arrow->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    arrow->setFixedSize(24, 24);
    row->addWidget(arrow);
    return anchor;
}

void ParticipantsPanelHeader::showFilter(const QList<ParticipantFilterEntry> &table,
                                         ParticipantFilter selected, bool moderator,
                                         qsizetype count)
{
    const auto entry = std::ranges::find(table, selected, &ParticipantFilterEntry::filter);
    // A filter that is not in the table gives an empty label, and no menu item gets the check mark
    // below.
    m_text = entry != table.end() ? entry->label : QString();
    m_label->setText(m_text);
    if (m_chooserLabel)
        m_chooserLabel->setText(m_text);
    m_label->setVisible(!moderator);
    m_chooser->setVisible(moderator);
    m_count->setVisible(moderator);
    m_count->setText(QString::number(count));
    std::vector<ui::MenuEntry> entries;
    for (const ParticipantFilterEntry &choice : table) {
        // The filter travels through the menu as an int and comes back to the constructor's
        // callback in a QVariant.
        ui::MenuActionItem item{.value = int(choice.filter), .label = choice.label};
        if (choice.filter == selected)
            item.leadingAsset = u"assets/new_icons/size24/ic_checkmark.svg"_s;
        entries.emplace_back(std::move(item));
    }
    m_chooser->setEntries(std::move(entries));
}

} // namespace kelvara::room
