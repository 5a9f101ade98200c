/*
 * Guards the application's text tables in two steps: each listed table must have no empty text in
 * Russian or English, and each table declared in the application's headers must be on the list.
 * The list is written by hand because the tables are separate types, and every entry wraps its
 * type in a function so that one loop can check them all. The second test scans the source tree
 * for declarations, so a new table that nobody listed fails by name.
 */
#include "chat_kit/chat_texts.h"
#include "composition/composition_texts.h"
#include "core/texts/date_texts.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/chat/domain/chat_texts.h"
#include "features/chat/ui/kit_room_chat_texts.h"
#include "features/feedback/domain/feedback_texts.h"
#include "features/home/domain/home_texts.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "features/meetings/domain/meeting_details_texts.h"
#include "features/meetings/domain/meeting_lists_texts.h"
#include "features/meetings/domain/meetings_texts.h"
#include "features/meetings/domain/schedule_texts.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "features/participants/domain/handset_participants_texts.h"
#include "features/participants/domain/participants_texts.h"
#include "features/polls/domain/poll_texts.h"
#include "features/profile/domain/profile_texts.h"
#include "features/settings/domain/settings_texts.h"
#include "features/support/domain/support_texts.h"
#include "features/support/ui/support_screen_texts.h"
#include "ui_kit/kit_texts.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {

// Hides the concrete texts type behind a name and a function, which lets tables of unrelated types
// share one vector.
struct Table {
    QString name;
    std::function<QStringList()> emptyTexts;
};

// The name is passed as text and has to equal the type's name without its namespace, since the
// header scan compares against that: chat::ChatTexts is listed as ChatTexts.
template <TextsTable Texts> Table tableOf(QString name)
{
    return {std::move(name), [] {
                QStringList empty;
                // Each field gets its language as a prefix, so a failure names the exact gap: an
                // empty field called title in the English table is reported as english.title.
                for (const QString &field : emptyTextsOf(Texts::russian))
                    empty << u"russian."_s + field;
                for (const QString &field : emptyTextsOf(Texts::english))
                    empty << u"english."_s + field;
                return empty;
            }};
}

// Every texts table of the application; the test below finds any it does not list.
const std::vector<Table> &tables()
{
    // Built once, on first use. The texts themselves are read only when a test calls emptyTexts().
    static const std::vector<Table> all = {
        tableOf<ui::KitTexts>(u"KitTexts"_s),
        tableOf<room::MeetingScreenTexts>(u"MeetingScreenTexts"_s),
        tableOf<room::HandsetTexts>(u"HandsetTexts"_s),
        tableOf<room::MeetingSessionTexts>(u"MeetingSessionTexts"_s),
        tableOf<room::ParticipantsTexts>(u"ParticipantsTexts"_s),
        tableOf<room::HandsetParticipantsTexts>(u"HandsetParticipantsTexts"_s),
        tableOf<auth::AuthTexts>(u"AuthTexts"_s),
        tableOf<profile::ProfileTexts>(u"ProfileTexts"_s),
        tableOf<meetings::MeetingsTexts>(u"MeetingsTexts"_s),
        tableOf<meetings::ScheduleTexts>(u"ScheduleTexts"_s),
        tableOf<meetings::CreateMeetingTexts>(u"CreateMeetingTexts"_s),
        tableOf<meetings::MeetingListsTexts>(u"MeetingListsTexts"_s),
        tableOf<meetings::MeetingDetailsTexts>(u"MeetingDetailsTexts"_s),
        tableOf<meetings::UniqueLinksTexts>(u"UniqueLinksTexts"_s),
        tableOf<home::HomeTexts>(u"HomeTexts"_s),
        tableOf<composition::CompositionTexts>(u"CompositionTexts"_s),
        tableOf<DateTexts>(u"DateTexts"_s),
        tableOf<chat::ChatTexts>(u"ChatTexts"_s),
        tableOf<chat::KitRoomChatTexts>(u"KitRoomChatTexts"_s),
        tableOf<polls::PollTexts>(u"PollTexts"_s),
        tableOf<settings::SettingsTexts>(u"SettingsTexts"_s),
        tableOf<support::SupportTexts>(u"SupportTexts"_s),
        tableOf<support::SupportScreenTexts>(u"SupportScreenTexts"_s),
        tableOf<chat_kit::ChatKitTexts>(u"ChatKitTexts"_s),
        tableOf<feedback::FeedbackTexts>(u"FeedbackTexts"_s),
    };
    return all;
}

TEST(TextsTables, EveryTextExistsInBothLanguages)
{
    // Comparing with an empty list, not just testing isEmpty(), makes a failure print the missing
    // fields. EXPECT lets the loop go on, so one run reports all the tables with gaps.
    for (const Table &table : tables())
        EXPECT_EQ(table.emptyTexts(), QStringList()) << table.name.toStdString();
}

TEST(TextsTables, EveryTableOfTheApplicationIsChecked)
{
    // A line such as "static const HomeTexts russian;" captures HomeTexts. Only the russian member
    // is matched, so a table that also declares english is counted once. A declaration written in
    // another form, for instance with a qualified type, would not be found.
    static const QRegularExpression declaration(uR"((?m)^\s*static const (\w+) russian;)"_s);
    std::set<QString> listed;
    for (const Table &table : tables())
        listed.insert(table.name);
    // KELVARA_APP_DIR has to be a string literal supplied by the build. The headers are read from
    // the source tree at run time, so the tree must be present where the test runs.
    QDirIterator files(QStringLiteral(KELVARA_APP_DIR), {u"*.h"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    int found = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // One header may declare several tables, so all matches in it are visited.
        for (const auto &match : declaration.globalMatch(QString::fromUtf8(file.readAll()))) {
            ++found;
            EXPECT_TRUE(listed.contains(match.captured(1)))
                << match.captured(1).toStdString() << " in " << file.fileName().toStdString();
        }
    }
    // Without this a wrong directory or a pattern that matches nothing would leave the loop with
    // no checks, and the test would pass.
    EXPECT_GE(found, 1);
}

} // namespace
} // namespace kelvara
