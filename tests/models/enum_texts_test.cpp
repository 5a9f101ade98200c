#include "base/values/json_form.h"
#include "core/routing/route_table.h"
#include "core/settings/app_config_enums.h"
#include "models/chat/chat_entities.h"
#include "models/feedback/feedback_page_args.h"
#include "models/feedback/feedback_values.h"
#include "models/meetings/room_list_values.h"
#include "models/profile/profile_values.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

// A value's printed form, its JSON text and whether that JSON reads back as the same value.
struct Seen {
    QString printed;
    QString wire;
    bool readsBack = false;
};

struct Row {
    QString printed;
    QString wire;
    std::function<Seen()> see;
};

template <class E> Row rowOf(E value, const QString &printed, const QString &wire)
{
    return {printed, wire, [value] {
                const Json json = toJson(value);
                const FailureOr<E> back = readJson<E>(json);
                return Seen{toText(value),
                            json.is_string() ? QString::fromStdString(json.get<std::string>())
                                             : QString(),
                            back.has_value() && *back == value};
            }};
}

// The printed name is the one the event log and the states' texts use, which is not always the
// C++ name; the JSON form is the bare value name either way.
TEST(EnumTexts, PrintAsTheirTableNameAndTravelAsTheirValueName)
{
    const Row rows[] = {
        rowOf(models::MeetingRate::great, u"MeetingRate.great"_s, u"great"_s),
        rowOf(models::FeedbackContext::duringMeeting, u"FeedbackSource.duringMeeting"_s,
              u"duringMeeting"_s),
        rowOf(models::MessageReadStatus::seen, u"MessageStatus.seen"_s, u"seen"_s),
        rowOf(models::SelectedInvitesAction::delete_, u"_SelectedInvitesActions.delete"_s,
              u"delete"_s),
        rowOf(models::ImagePickerActionsEnum::gallery, u"ImagePickerActionsEnum.gallery"_s,
              u"gallery"_s),
        rowOf(core::SettingsOption::virtualBackground, u"SettingsOption.virtualBackground"_s,
              u"virtualBackground"_s),
        rowOf(core::SettingsFrom::prepare, u"SettingsFrom.prepare"_s, u"prepare"_s),
        rowOf(core::HomeTab::meetingsList, u"HomePageTab.meetingsList"_s, u"meetingsList"_s),
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.printed.toStdString());
        const Seen seen = row.see();
        EXPECT_EQ(seen.printed, row.printed);
        EXPECT_EQ(seen.wire, row.wire);
        EXPECT_TRUE(seen.readsBack);
    }
}

} // namespace
