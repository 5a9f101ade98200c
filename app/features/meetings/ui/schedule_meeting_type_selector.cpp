/*
 * Builds the access type choice of the scheduling form as a heading over radio rows, one row per
 * type that choicesFor gives for the room kind. A tap sends the type out as an event and marks
 * nothing here; the marked row changes when the owner calls render with the new choice. The texts
 * are read once in the constructor, so another language needs a new selector.
 */
#include "features/meetings/ui/schedule_meeting_type_selector.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

using models::ScheduleMeetingType;

struct Choice {
    ScheduleMeetingType type;
    const char *key; // names its row
    // A member pointer rather than a string, so the table of choices holds no language and the
    // constructor resolves it against the current texts.
    QString CreateMeetingTexts::*label;
};

std::vector<Choice> choicesFor(models::MeetingRoomType kind)
{
    if (kind == models::MeetingRoomType::broadcast)
        return {{ScheduleMeetingType::standard, "standard", &CreateMeetingTexts::accessStandard},
                {ScheduleMeetingType::zqAuthOnly, "zqAuthOnly",
                 &CreateMeetingTexts::accessAuthorizedOnly}};
    return {
        {ScheduleMeetingType::standard, "standard", &CreateMeetingTexts::accessOpen},
        {ScheduleMeetingType::private_, "private", &CreateMeetingTexts::accessPrivate},
        {ScheduleMeetingType::zqAuthOnly, "zqAuthOnly", &CreateMeetingTexts::accessAuthorizedOnly}};
}

} // namespace

ScheduleMeetingTypeSelector::ScheduleMeetingTypeSelector(
    models::MeetingRoomType kind,
    const std::function<void(const models::ScheduleMeetingEvent &)> &send, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"scheduleMeetingType"_s);
    const CreateMeetingTexts &texts = textsOf<CreateMeetingTexts>(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new ui::KitLabel(
        texts.meetingType, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, this));
    column->addSpacing(4);
    for (const Choice &choice : choicesFor(kind)) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        auto *row = new ui::RadioOptionRow(false, texts.*choice.label, this);
        row->setObjectName(u"scheduleMeetingType:"_s + QLatin1StringView(choice.key));
        // The handler outlives the constructor, so it copies the sender and the type instead of
        // keeping references to an argument and a loop element that are gone by the tap.
        row->setOnTap([send, type = choice.type] {
            if (send)
                send(models::schedule_meeting_event::ChangeScheduleMeetingType{type});
        });
        m_rows[choice.type] = row;
        line->addWidget(row);
        if (choice.type == ScheduleMeetingType::private_) {
            auto *info = new ui::SvgIcon(u"assets/new_icons/size24/ic_info_circle.svg"_s,
                                         ui::appColorsOf(this).textSecondary, 20, this);
            info->setObjectName(u"privateAccessInfo"_s);
            info->setToolTip(texts.accessPrivateTooltip);
            line->addWidget(info);
        }
        line->addStretch();
        column->addLayout(line);
    }
}

void ScheduleMeetingTypeSelector::render(models::ScheduleMeetingType chosen)
{
    // Every row is set, which also unmarks the previous choice. A type without a row leaves none
    // marked, such as private_ in a broadcast.
    for (auto &[type, row] : m_rows)
        row->setSelected(type == chosen);
}

} // namespace kelvara::meetings
