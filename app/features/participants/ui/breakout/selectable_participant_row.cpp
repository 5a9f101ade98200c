/*
 * Shows one participant and leads both a click on the row and a change of its checkbox to the same
 * handler. The handler learns neither the source nor the new value; the owner sends the resulting
 * choice back through setEntry.
 */
#include "features/participants/ui/breakout/selectable_participant_row.h"

#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/selection_controls.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SelectableParticipantRow::SelectableParticipantRow(std::function<void()> tap, QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
    , m_avatar(new ui::UserAvatar({}, 10, false, this))
    , m_nameSlot(new QVBoxLayout)
    , m_check(new ui::LabeledCheckbox(std::nullopt, {}, this))
{
    setCursor(Qt::PointingHandCursor);
    m_check->setObjectName(u"selectParticipant"_s);
    m_check->setOnChanged([this](bool) { m_tap(); });
    m_check->hide();
    m_nameSlot->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(16);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    row->addLayout(m_nameSlot, 1);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
}

void SelectableParticipantRow::setEntry(const models::ParticipantWithMeta &person,
                                        std::optional<bool> selected, const QString &highlight)
{
    const models::ParticipantMeta &meta = person.participantMeta;
    m_avatar->setName(meta.displayName);
    m_avatar->setImageUrl(meta.avatarUrl);
    // The name view is rebuilt only when its text or highlight changes. The null check forces the
    // first build, even when both are empty and so equal to the initial members.
    if (!m_nameView || meta.displayName != m_name || highlight != m_highlight) {
        m_name = meta.displayName;
        m_highlight = highlight;
        auto *made = ui::makeHighlightedText(m_name, m_highlight, 2, this);
        made->setObjectName(u"participantName"_s);
        // Clicks on the name fall through to the row, where mouseReleaseEvent turns them into
        // taps.
        made->setAttribute(Qt::WA_TransparentForMouseEvents);
        delete m_nameView;
        m_nameSlot->addWidget(made);
        m_nameView = made;
    }
    m_check->setValue(selected);
    m_check->setVisible(selected.has_value());
}

std::optional<bool> SelectableParticipantRow::selected() const
{
    // Visibility is asked relative to the row, so the answer holds even while the row itself is
    // not on screen. A hidden box gives no value, an unticked one false.
    return m_check->isVisibleTo(this) ? m_check->value() : std::nullopt;
}

void SelectableParticipantRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged off the row still delivers its release here; the position test lets
    // the user abandon the tap that way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_tap();
}

} // namespace kelvara::room
