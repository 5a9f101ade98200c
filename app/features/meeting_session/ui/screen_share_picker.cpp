/*
 * Builds the share picker, keeps its grid of tiles in step with the engine's capture sources and
 * hands back one answer. Each refresh asks for a full listing, which replaces m_sources and the
 * selection; between listings the engine's added, removed and changed signals edit m_sources one
 * by one. Whatever changes the sources or the selection ends in rebuild(), which matches the tiles
 * to them. Start, Cancel and dismissal all run through answer(), where the stored callback is used
 * up. Sources are compared by id throughout, so a source with new contents keeps its place and its
 * tile.
 */
#include "features/meeting_session/ui/screen_share_picker.h"

#include "base/state/detach.h"
#include "core/config/platform_flags.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/capture_source_tile.h"
#include "platform/media/media_engine.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/dialogs/bottom_sheet.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::CaptureSource;
using platform::media::CaptureSourceKind;
using platform::media::MediaEngine;

constexpr int kTabGap = 20;
constexpr int kCellGap = 20;

} // namespace

// Order matters here: the widgets are made and laid out first, then the engine's signals are
// connected, then the picker is put in its veil, and the first listing is only queued. The label
// order of the tab bar decides the index its callback receives, so swapping the labels means
// swapping the test on index as well.
ScreenSharePicker::ScreenSharePicker(QWidget *window, std::shared_ptr<MediaEngine> engine,
                                     Answer answer)
    : QWidget(window)
    , m_engine(std::move(engine))
    , m_answer(std::move(answer))
    , m_tabs(new ui::UnderlineTabBar({textsOf<MeetingSessionTexts>(window).entireScreenTab,
                                      textsOf<MeetingSessionTexts>(window).windowTab},
                                     0,
                                     [this](int index) {
                                         m_tabs->setCurrent(index);
                                         setScreenShareSourceKind(index == 0
                                                                      ? CaptureSourceKind::Screen
                                                                      : CaptureSourceKind::Window);
                                     }))
    , m_grid(new QWidget)
    , m_cells(new QGridLayout)
{
    // Read once: columns, cell height, layout and the kind of overlay all follow this one value
    // for the picker's whole life.
    const bool handset = core::platformFlags().handsetPlatformFlag;
    m_columns = handset ? kHandsetColumns : kColumns;
    m_cellHeight = handset ? kHandsetCellHeight : kCellHeight;
    setObjectName(u"screenSharePicker"_s);
    m_tabs->setObjectName(u"pickerTabs"_s); // one painted bar: tab 0 the screens, tab 1 the windows
    m_cells->setSpacing(kCellGap);
    // Equal stretch keeps the columns the same width even when the last row is not full.
    for (int cell = 0; cell < m_columns; ++cell)
        m_cells->setColumnStretch(cell, 1);
    auto *gridColumn = new QVBoxLayout(m_grid);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->addLayout(m_cells);
    // Takes up the spare height, so that a few tiles stay at the top instead of being spread down
    // the area.
    gridColumn->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_grid);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_grid->setAutoFillBackground(false);
    // Room for two full rows and the gap between them: 220 * 2 + 20 = 460 in the dialog, 140 * 2 +
    // 20 = 300 on a handset. Further rows scroll.
    scroll->setMinimumHeight(m_cellHeight * 2 + kCellGap);

    const auto &texts = textsOf<MeetingSessionTexts>(window);
    auto *start = new ui::PriorityButton(texts.startScreenShare, ui::PriorityButtonSize::large,
                                         ui::PriorityButtonStyle::primary);
    start->setObjectName(u"pickerStart"_s);
    start->setOnTap([this] { startSelectedSource(); });
    auto *cancelButton = new ui::PriorityButton(texts.cancel, ui::PriorityButtonSize::large,
                                                ui::PriorityButtonStyle::secondary);
    cancelButton->setObjectName(u"pickerCancel"_s);
    cancelButton->setOnTap([this] { cancel(); });
    if (handset)
        layOutAsSheet(texts.screenSharePickerTitle, scroll, start, cancelButton);
    else
        layOutAsDialog(texts.screenSharePickerTitle, scroll, start, cancelButton);

    m_updates.setInterval(kRefreshInterval);
    // Asks the engine to update only the kind on show. The results come back through the three
    // signals connected below, not through load().
    connect(&m_updates, &DelayTimer::timeout, this,
            [this] { m_engine->updateCaptureSources({m_shownKind}); });
    connect(m_engine.get(), &MediaEngine::captureSourceAdded, this, [this](const auto &source) {
        // The engine is shared, so a source of the other kind may be announced as well; it must
        // not get into this tab's list.
        if (source.kind == m_shownKind) {
            put(source);
            rebuild();
        }
    });
    connect(m_engine.get(), &MediaEngine::captureSourceRemoved, this, [this](const auto &source) {
        // A selected source that goes stays selected: starting it fails where it is shared.
        if (m_sources.removeIf([&](const auto &s) { return s.id == source.id; }) > 0)
            rebuild();
    });
    connect(m_engine.get(), &MediaEngine::captureSourceChanged, this, [this](const auto &source) {
        // Only sources already listed are updated; a change to an unknown one is ignored rather
        // than adding it, which keeps the other kind out without testing for it.
        if (std::ranges::any_of(m_sources, [&](const auto &s) { return s.id == source.id; })) {
            put(source);
            rebuild();
        }
    });

    // Either way the veil is kept for answer() to dismiss, and dismissal by the user comes back as
    // cancel().
    m_veil = handset ? ui::showBottomSheet(window, this, [this] { cancel(); })
                     : ui::DialogVeil::show(window, this, [this] { cancel(); },
                                            {.shade = ui::DialogVeil::Shade::page,
                                             .dismissOnOutsideTap = true,
                                             .fill = true});
    start->setFocus(Qt::OtherFocusReason);
    // After the first frame: the dialog shows at once, its sources follow.
    QMetaObject::invokeMethod(
        this, [this] { refreshCaptureSources(); }, Qt::QueuedConnection);
}

void ScreenSharePicker::layOutAsDialog(const QString &title, QWidget *sources, QWidget *start,
                                       QWidget *cancelButton)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTabGap);
    column->addWidget(m_tabs);
    // The source area takes all the stretch, so extra height goes to the tiles and not to the tab
    // bar.
    column->addWidget(sources, 1);
    ui::AppModal::Options options;
    options.title = title;
    auto *modal = new ui::AppModal(
        options, body, [this] { cancel(); }, this);
    auto *gap = new QWidget;
    gap->setFixedWidth(12);
    modal->setFooter({start, gap, cancelButton});
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(modal);
}

// A phone's width holds neither the dialog's title on one line nor its buttons side by side:
// the title wraps above the tabs, and the buttons stack at full width.
void ScreenSharePicker::layOutAsSheet(const QString &title, QWidget *sources, QWidget *start,
                                      QWidget *cancelButton)
{
    auto *heading = new ui::KitLabel(
        title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    heading->setObjectName(u"pickerTitle"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(16);
    column->addWidget(heading);
    column->addWidget(m_tabs);
    column->addWidget(sources, 1);
    // Both arrive as plain QWidget pointers. The casts are unchecked and hold because the
    // constructor passes PriorityButton objects; another caller must do the same.
    for (auto *button : {static_cast<ui::PriorityButton *>(start),
                         static_cast<ui::PriorityButton *>(cancelButton)}) {
        button->setButtonWidth(-1);
        column->addWidget(button);
    }
}

void ScreenSharePicker::setScreenShareSourceKind(CaptureSourceKind kind)
{
    // Without this test, tapping the current tab would load it again and move the selection back
    // to the first source.
    if (kind == m_shownKind)
        return;
    m_shownKind = kind;
    refreshCaptureSources();
}

void ScreenSharePicker::refreshCaptureSources()
{
    m_updates.start();
    // Raising the generation outdates any listing still under way. If the first load has number 1
    // and a tab switch starts number 2, the answer to 1 finds 1 != 2 and is dropped, however late
    // it arrives.
    detach(load(++m_generation, m_shownKind), u"Screen share picker: sources"_s);
}

// Both arguments are fixed at the time of the call, so that after the wait they can be compared
// with what the picker shows by then.
QCoro::Task<> ScreenSharePicker::load(int generation, CaptureSourceKind kind)
{
    // The picker may be destroyed during the wait. The guard is tested before m_generation because
    // reading any member through a dead this would be invalid.
    QPointer<ScreenSharePicker> self(this);
    auto listing = m_engine->captureSources({kind});
    const auto listed = co_await listing;
    // A tab switched meanwhile: this list is of the other kind and must not be chosen from.
    if (!self || generation != m_generation)
        co_return;
    if (!listed) {
        qDebug("Screen share picker: no capture sources: %s",
               qUtf8Printable(listed.error().message));
        co_return;
    }
    // Cleared only once a good listing is in hand, so the old tiles stay visible while waiting and
    // no empty grid flashes up.
    m_sources.clear();
    for (const CaptureSource &source : *listed) {
        if (source.kind == kind)
            put(source);
    }
    // Each applied listing selects its first source anew, so Start has something to answer at
    // once. An empty listing leaves no selection.
    m_selected = m_sources.isEmpty() ? std::nullopt : std::optional(m_sources.front());
    rebuild();
}

// Adds or replaces by id. A known source is overwritten where it stands, so its tile does not
// jump; a new one goes to the end. Callers rebuild afterwards, which lets load() add many sources
// and lay them out once.
void ScreenSharePicker::put(const CaptureSource &source)
{
    const auto it = std::ranges::find(m_sources, source.id, &CaptureSource::id);
    if (it == m_sources.end())
        m_sources.append(source);
    else
        *it = source;
}

void ScreenSharePicker::selectCaptureSource(const CaptureSource &source)
{
    // Stores a copy, so the selection does not depend on the source staying in m_sources.
    m_selected = source;
    rebuild();
}

QList<CaptureSourceTile *> ScreenSharePicker::tiles() const
{
    QList<CaptureSourceTile *> shown;
    // Layout order equals grid order because rebuild() re-adds every tile in source order. The
    // unchecked cast relies on m_cells holding nothing but tiles.
    for (int i = 0; i < m_cells->count(); ++i)
        shown.append(static_cast<CaptureSourceTile *>(m_cells->itemAt(i)->widget()));
    return shown;
}

// Tiles are kept per source and handed their source anew: a refresh of twenty windows every
// few seconds repaints them instead of making them again.
void ScreenSharePicker::rebuild()
{
    // Tiles whose source has gone are dropped first. erase() returns the next entry, so the
    // iterator advances by itself only when a tile is kept.
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (std::ranges::none_of(m_sources, [&](const auto &s) { return s.id == it.key(); })) {
            m_cells->removeWidget(*it);
            (*it)->hide();
            (*it)->deleteLater(); // later: it may be the tile handling its own tap
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
    for (qsizetype i = 0; i < m_sources.size(); ++i) {
        const CaptureSource &source = m_sources[i];
        // A reference into the hash: operator[] inserts a null pointer for a new id, and the tile
        // made below is stored through it. Nothing may be inserted into m_tiles while the
        // reference is in use.
        CaptureSourceTile *&tile = m_tiles[source.id];
        const bool selected = m_selected && m_selected->id == source.id;
        if (!tile) {
            tile = new CaptureSourceTile(
                source, selected,
                [this](const CaptureSource &tapped) { selectCaptureSource(tapped); }, m_grid);
            tile->setFixedHeight(m_cellHeight);
        } else {
            tile->setSource(source);
            tile->setSelected(selected);
        }
        // Taken out and added again even when kept, since a removed source shifts all that follow
        // it. With three columns, index 4 lands in row 1, column 1; with two, in row 2, column 0.
        m_cells->removeWidget(tile);
        m_cells->addWidget(tile, int(i / m_columns), int(i % m_columns));
        tile->show();
    }
}

void ScreenSharePicker::startSelectedSource()
{
    // May be empty, when nothing is listed yet; the picker then closes just as after a cancel.
    answer(m_selected);
}

void ScreenSharePicker::cancel()
{
    answer(std::nullopt);
}

void ScreenSharePicker::answer(std::optional<CaptureSource> source)
{
    // An empty m_answer means the answer has been given, so a second tap or a late dismissal ends
    // here.
    if (!m_answer)
        return;
    // Moved out before the veil is dismissed: should dismissing lead back into cancel(), the test
    // above stops it. From the dismissal on, only locals are used, so the callback does not depend
    // on the picker still being there.
    const Answer answered = std::exchange(m_answer, {});
    m_updates.stop();
    m_veil->dismiss();
    answered(std::move(source));
}

} // namespace kelvara::room
