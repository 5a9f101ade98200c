// The participants panel, open, with 1,000 participants: the GUI thread's time per metadata
// change (one every 20 ms) against a bare partition into vectors plus a QListView model reset
// of the names; and a search keystroke at 1,000 and 5,000 participants, painted, against a
// QSortFilterProxyModel filtering the same names (case-insensitive) in a QListView. The sides
// take turns run by run; medians of RUNS (default 12, at least 10) runs each, with min and max.
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/roster/participant_lists.h"
#include "features/participants/ui/panel/participants_panel.h"
#include "support/bench_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;

namespace {

constexpr int kUpdatesPerRun = 50;
const QStringList kKeystrokes{u"p"_s,        u"pe"_s,     u"per"_s,      u"pers"_s,
                              u"perso"_s,    u"person"_s, u"person 1"_s, u"person 12"_s,
                              u"person 1"_s, u"person"_s};

using kelvara::bench::median;
using kelvara::bench::threadCpuMs;

// The meeting holder as the panel reads it, fed by the benchmark.
class BenchMeeting final : public room::MeetingRoomHolder {
public:
    BenchMeeting()
        : StateHolder(models::RoomNewState{})
    {
        // The search is the benchmark's to apply, with the lists it publishes.
        on<models::meeting_room_event::SearchParticipants>(
            [](const models::meeting_room_event::SearchParticipants &) {});
    }
    void set(models::RoomNewState next) { publish(std::move(next)); }
};

class NoSettings final : public StateHolder<core::AppConfigState, NoEvent> {
public:
    NoSettings()
        : StateHolder(core::AppConfigState{})
    {
    }
};

QList<models::ParticipantWithMeta> people(int count)
{
    QList<models::ParticipantWithMeta> all;
    for (int i = 0; i < count; ++i) {
        auto participant = std::make_shared<media::Participant>();
        participant->identity = u"p%1"_s.arg(i);
        participant->sid = u"PA_p%1"_s.arg(i);
        models::ParticipantWithMeta entry{models::MediaParticipant(participant), {}};
        entry.participantMeta.displayName = u"Person %1"_s.arg(i);
        if (i % 10 == 0)
            entry.participantMeta.handRaisedTS = i;
        if (i % 25 == 0)
            entry.participantMeta.permissions = {models::ParticipantPermissions::modifyPermissions,
                                                 models::ParticipantPermissions::moderateRoom};
        all.append(entry);
    }
    return all;
}

// The holder's part of an update: the lists rebuilt as the meeting holder places them.
models::RoomNewState listsOf(const QList<models::ParticipantWithMeta> &all,
                             const std::optional<QString> &search)
{
    models::RoomNewState state;
    state.view.openDrawer = models::OpenDrawer::participants;
    state.view.participantSearchText = search;
    state.lists.participantsWithoutSubRooms = all;
    state.lists.allParticipantsListTile = all;
    for (const auto &entry : all) {
        switch (room::panelPlaceOf(entry, {}, search, false).list) {
        case room::PanelList::waiting:
            state.lists.waitingParticipantsListTile.append(entry);
            break;
        case room::PanelList::handRaised:
            state.lists.handRaisedParticipantsListTile.append(entry);
            break;
        case room::PanelList::moderators:
            state.lists.moderatorsParticipantsListTile.append(entry);
            break;
        case room::PanelList::active:
            state.lists.activeParticipantsListTile.append(entry);
            break;
        case room::PanelList::none:
            break;
        }
    }
    return state;
}

// The bare side: the same partition into vectors, then the names into a list view's model.
void bareUpdate(const QList<models::ParticipantWithMeta> &all, QStringListModel &model)
{
    std::vector<const models::ParticipantWithMeta *> hands, moderators, active;
    QStringList names;
    names.reserve(all.size());
    for (const auto &entry : all) {
        const auto &meta = entry.participantMeta;
        if (meta.handRaisedTS)
            hands.push_back(&entry);
        else if (meta.permissions.contains(models::ParticipantPermissions::moderateRoom))
            moderators.push_back(&entry);
        else
            active.push_back(&entry);
        names.append(meta.displayName);
    }
    model.setStringList(names);
}

QStringList namesOf(const QList<models::ParticipantWithMeta> &all)
{
    QStringList names;
    names.reserve(all.size());
    for (const auto &entry : all)
        names.append(entry.participantMeta.displayName);
    return names;
}

std::string spread(const std::vector<double> &values)
{
    const auto [low, high] = std::ranges::minmax(values);
    return u"%1 ms (min %2, max %3)"_s.arg(median(values), 0, 'f', 3)
        .arg(low, 0, 'f', 3)
        .arg(high, 0, 'f', 3)
        .toStdString();
}

// One participant's metadata changes: a rename, as a metadata event brings it.
void changeOne(QList<models::ParticipantWithMeta> &all, int step)
{
    auto &meta = all[step % all.size()].participantMeta;
    meta.displayName = u"Person %1 (%2)"_s.arg(step % all.size()).arg(step);
}

template <class Update> double cpuPerUpdateMs(Update update)
{
    const double start = threadCpuMs();
    for (int i = 0; i < kUpdatesPerRun; ++i) {
        update(i);
        QTest::qWait(20); // one change every 20 ms; painting and layout fall in the window
    }
    return (threadCpuMs() - start) / kUpdatesPerRun;
}

template <class Keystroke> double msPerKeystroke(Keystroke keystroke)
{
    const double start = threadCpuMs();
    for (const QString &typed : kKeystrokes) {
        keystroke(typed);
        // The views lay out and paint on timers and posted events: all of it inside the window.
        QTest::qWait(5);
    }
    return (threadCpuMs() - start) / double(kKeystrokes.size());
}

int run(int runs)
{
    BenchMeeting meeting;
    NoSettings settings;
    QWidget window;
    new LocalizationScope(&window, LocalizedTexts(Language::en)); // as the root view has
    auto *row = new QHBoxLayout(&window);
    auto *panel = new room::ParticipantsPanel({.meeting = &meeting, .settings = &settings});
    auto *bareView = new QListView;
    QStringListModel bareModel;
    bareView->setModel(&bareModel);
    // The search baseline: the same names behind a case-insensitive filter proxy, in a view.
    auto *searchView = new QListView;
    QStringListModel searchModel;
    QSortFilterProxyModel searchProxy;
    searchProxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    searchProxy.setSourceModel(&searchModel);
    searchView->setModel(&searchProxy);
    searchView->setUniformItemSizes(true); // rows of one height, as the panel's
    row->addWidget(panel);
    row->addWidget(bareView);
    row->addWidget(searchView);
    window.resize(1200, 900);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    // (a) metadata changes at 1,000 participants.
    auto all = people(1000);
    meeting.set(listsOf(all, std::nullopt));
    QCoreApplication::processEvents();
    std::vector<double> panelMs, bareMs;
    int step = 0;
    for (int run = 0; run < runs; ++run) {
        panelMs.push_back(cpuPerUpdateMs([&](int) {
            changeOne(all, ++step);
            meeting.set(listsOf(all, std::nullopt));
        }));
        bareMs.push_back(cpuPerUpdateMs([&](int) {
            changeOne(all, ++step);
            bareUpdate(all, bareModel);
        }));
    }
    const double panelUpdate = median(panelMs);
    const double bareUpdateMs = median(bareMs);
    std::printf("metadata change, 1000 participants: panel %s, bare %s, ratio %.2f\n",
                spread(panelMs).c_str(), spread(bareMs).c_str(), panelUpdate / bareUpdateMs);

    // (b) a search keystroke.
    for (const int count : {1000, 5000}) {
        const auto crowd = people(count);
        meeting.set(listsOf(crowd, std::nullopt));
        searchModel.setStringList(namesOf(crowd));
        searchProxy.setFilterFixedString({});
        QCoreApplication::processEvents();
        std::vector<double> panelKey, bareKey;
        for (int run = 0; run < runs; ++run) {
            panelKey.push_back(msPerKeystroke([&](const QString &typed) {
                panel->searchField()->setText(typed); // the keystroke's event, as typed
                meeting.set(listsOf(crowd, typed));
            }));
            bareKey.push_back(msPerKeystroke(
                [&](const QString &typed) { searchProxy.setFilterFixedString(typed); }));
        }
        const double p = median(panelKey);
        const double b = median(bareKey);
        std::printf("search keystroke, %d participants: panel %s, filter proxy %s, ratio %.2f "
                    "(%lld shown)\n",
                    count, spread(panelKey).c_str(), spread(bareKey).c_str(), p / b,
                    static_cast<long long>(searchProxy.rowCount()));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return run(argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 12);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "participants panel: %s\n", error.what());
        return 1;
    }
}
