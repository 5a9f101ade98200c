/*
 * Shows a camera preview above a scrolling grid of background options, both drawn from state kept
 * in holders outside the widget. Taps on tiles and on the upload failure's buttons only add events
 * to the backgrounds holder; the page changes when the watch delivers a new state to showOverlays
 * and showGrid. The preview runs on its own path: showPreview picks the meeting's track or that of
 * the page's preview holder, and runs again on each state of that holder. Everything laid over the
 * preview is a direct child of the preview area, so child order decides what covers what.
 */
#include "features/settings/ui/virtual_bg_settings_page.h"

#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/background_tile.h"
#include "platform/media/video_view.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/images/network_image_loader.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

namespace event = models::virtual_background_event;
namespace preview_event = models::virtual_bg_preview_event;

// Compared strictly with the width of the whole window: 1000 still gives four columns, 1001 gives
// five.
constexpr int kWideFrom = 1000;
constexpr qreal kPreviewRadius = 32;
// Fixed height of each tile. showGrid also computes the grid's minimum height from it and kGap, so
// the tiles and that sum must share these values.
constexpr int kRowHeight = 96;
constexpr int kGap = 4;

// A fill under the preview's rounded clip: the panel colour unless told otherwise.
class RoundedPanel : public QWidget {
public:
    explicit RoundedPanel(std::optional<QColor> fill = std::nullopt, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
    {
    }

protected:
    // Only the rounded shape is filled, so whatever lies beneath stays visible at the corners.
    // Without a fixed fill the theme colour is looked up on each paint, so nothing has to be
    // stored or refreshed when it changes.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), kPreviewRadius, kPreviewRadius);
        painter.fillPath(card, m_fill.value_or(ui::appUiColorsOf(this).fillSecondary));
    }

private:
    std::optional<QColor> m_fill;
};

// The preview's frame, 81:44, its layers (the picture, the panels, the veil) filling it.
class PreviewArea final : public RoundedPanel {
public:
    PreviewArea()
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Integer arithmetic, so the multiplication has to come first: 716 * 44 / 81 is 31504 / 81 =
    // 388, while 44 / 81 alone would be 0.
    [[nodiscard]] int heightForWidth(int width) const override { return width * 44 / 81; }
    [[nodiscard]] QSize sizeHint() const override { return {716, heightForWidth(716)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The layers have no layout and get their size here. One added after the last resize must
        // set its own geometry, as showOverlays does for the failure panel. The search stops at
        // direct children, or the buttons and labels inside a panel would be stretched too.
        for (QWidget *layer : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            layer->setGeometry(rect());
    }
};

// 40 % black over the preview with a ring while a chosen picture is fetched and applied.
class LoadingVeil final : public RoundedPanel {
public:
    // An alpha of 102 out of 255 is the 40 %.
    explicit LoadingVeil(QWidget *parent)
        : RoundedPanel(QColor(0, 0, 0, 102), parent)
        , m_ring(new ui::LoadingSpinner(36, QColor(Qt::white), 2.5, this))
    {
        setObjectName(u"backgroundLoading"_s);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Centred by hand, as the veil has no layout: a ring 36 wide and high in a 716 by 388 veil
        // goes to 340, 176.
        m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2);
    }

private:
    QWidget *m_ring;
};

// Style and colour are passed as functions of a widget rather than as values read now, so the
// label can look them up for itself. It is returned without a parent; the layout it is added to
// gives it one.
ui::KitLabel *label(const QString &text, bool title)
{
    auto *shown = new ui::KitLabel(
        text,
        [title](const QWidget *w) {
            return title ? ui::appTextStylesOf(w).medium16 : ui::appTextStylesOf(w).regular14;
        },
        [title](const QWidget *w) {
            return title ? ui::appUiColorsOf(w).textPrimary : ui::appUiColorsOf(w).textSecondary;
        });
    shown->setAlignment(Qt::AlignHCenter);
    return shown;
}

// The icon, the title "Upload error", a message and what is under it, centred on the panel.
QWidget *errorPanel(const QString &name, const SettingsTexts &texts, const QString &message,
                    QWidget *below)
{
    // Has no parent yet, so the caller must give it one. The widget passed as below becomes its
    // child through the layout.
    auto *panel = new RoundedPanel;
    panel->setObjectName(name);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(8);
    // Equal stretches here and at the end keep the contents in the middle at any panel height.
    column->addStretch(1);
    auto *icon = new ui::SvgIcon(u"assets/new_icons/size24/ic_exclamation_circle.svg"_s, {}, 24);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(label(texts.uploadError, true));
    column->addWidget(label(message, false));
    column->addSpacing(8);
    column->addWidget(below, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return panel;
}

// The callback is moved into the button, so whatever it captures has to stay valid for as long as
// the button can be tapped.
ui::PriorityButton *largeButton(const QString &name, const QString &text,
                                ui::PriorityButtonStyle style, std::function<void()> onTap)
{
    auto *button = new ui::PriorityButton(text, ui::PriorityButtonSize::large, style);
    button->setObjectName(name);
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

// The services are copied, but texts is kept as a reference and must outlive the page. The preview
// area is declared before the video and the veil, which take it as their parent.
VirtualBgSettingsPage::VirtualBgSettingsPage(const SettingsServices &services,
                                             core::SettingsFrom origin, const SettingsTexts &texts,
                                             QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_origin(origin)
    , m_texts(texts)
    , m_previewArea(new PreviewArea)
    , m_video(new platform::media::VideoView(m_previewArea))
    , m_cameraAccess(makeCameraAccess())
    , m_loading(new LoadingVeil(m_previewArea))
    , m_grid(new QWidget)
    , m_cells(new QGridLayout(m_grid))
{
    setObjectName(u"VirtualBgSettingsWidget"_s);
    m_previewArea->setObjectName(u"backgroundPreviewArea"_s);
    m_video->setObjectName(u"backgroundPreviewVideo"_s);
    m_video->setCornerRadius(kPreviewRadius);
    // Joining the area after the video and the veil puts this panel on top of both; showOverlays
    // raises the veil over it again.
    m_cameraAccess->setParent(m_previewArea);
    // Hidden explicitly, because Qt shows a child along with its parent unless it was hidden.
    m_loading->hide();
    m_cells->setContentsMargins(0, 0, 0, 0);
    m_cells->setSpacing(kGap);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->viewport()->setAutoFillBackground(false);
    m_grid->setAutoFillBackground(false);
    auto *gridHolder = new QWidget;
    auto *gridColumn = new QVBoxLayout(gridHolder);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->addWidget(m_grid);
    // Takes up the spare height, so a few rows stay together at the top instead of spreading over
    // the viewport.
    gridColumn->addStretch(1);
    scroll->setWidget(gridHolder);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(m_previewArea);
    column->addWidget(scroll, 1);
    // Without a holder nothing is subscribed and the grid stays empty; resizeEvent makes the same
    // check before it draws.
    if (!m_services.backgrounds)
        return;
    VirtualBackgroundHolder &backgrounds = *m_services.backgrounds;
    // A guest who signs in meanwhile gets Add at once, and one who becomes a guest loses it.
    if (m_services.followGuest)
        m_services.followGuest(this, [this](bool guest) {
            // std::exchange stores the new value and returns the old one, so a repeated report
            // does no work. m_guest starts as false, so a first report of false changes nothing
            // either.
            if (std::exchange(m_guest, guest) != guest)
                showGrid(m_services.backgrounds->state());
        });
    backgrounds.add(event::GetBackgrounds{});
    backgrounds.watch(this, [this](const models::VirtualBackgroundState &state) {
        showOverlays(state);
        showGrid(state);
    });
    // The effect's value is not looked at: whatever arrives shows this banner, so a further kind
    // of effect would have to be told apart here.
    backgrounds.effects(this, [this](const models::VirtualBackgroundEffect &) {
        if (m_services.showBanner)
            m_services.showBanner({.title = m_texts.tooManyBackgrounds,
                                   .closeButtonLabel = m_texts.good,
                                   .offset = {0, 124}});
    });
}

VirtualBgSettingsPage::~VirtualBgSettingsPage()
{
    // Covers a page destroyed without being hidden first. After a hide the holder receives
    // DisposePreview a second time.
    if (m_previewHolder)
        m_previewHolder->add(preview_event::DisposePreview{});
}

QList<BackgroundTile *> VirtualBgSettingsPage::tiles() const
{
    // Direct children come back in the order they were created, which is the order of the options
    // in showGrid.
    return m_grid->findChildren<BackgroundTile *>(Qt::FindDirectChildrenOnly);
}

bool VirtualBgSettingsPage::isWide() const
{
    // Measures the window rather than the page, which may fill only part of it. The answer is read
    // afresh in resizeEvent and showGrid, so a new width takes effect when one of them runs.
    return window() && window()->width() > kWideFrom;
}

void VirtualBgSettingsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt already reports the page as visible at this point, and showPreview needs that before it
    // asks for the camera.
    showPreview();
}

// The holder itself is kept, so the next showing reuses it and its one subscription.
void VirtualBgSettingsPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The preview camera's light goes off with the page.
    if (m_previewHolder)
        m_previewHolder->add(preview_event::DisposePreview{});
}

// The meeting's camera while it is on; else the page's own preview camera, opened now.
void VirtualBgSettingsPage::showPreview()
{
    std::shared_ptr<platform::media::MediaTrack> track;
    // Only a page opened from the room looks at the meeting's camera; from elsewhere the track can
    // come only from the page's own preview.
    if (m_origin == core::SettingsFrom::room && m_services.meetingCamera)
        track = m_services.meetingCamera();
    if (!track && m_services.makePreview) {
        if (!m_previewHolder) {
            // Made once and kept. The watch calls this method again on each state, which is how a
            // track that arrives after InitPreview reaches the video view.
            m_previewHolder = m_services.makePreview();
            if (m_previewHolder)
                m_previewHolder->watch(
                    this, [this](const models::VirtualBgPreviewState &) { showPreview(); });
        }
        if (m_previewHolder) {
            track = m_previewHolder->state().videoTrack.shared();
            // Asks only while the status still holds its first alternative, so the calls coming
            // from the watch do not ask again once it has moved on. The visibility check matters
            // after a hide: a state caused by DisposePreview could otherwise open the camera again
            // behind a hidden page.
            if (!track && isVisible() && m_previewHolder->state().trackStatus.index() == 0)
                m_previewHolder->add(preview_event::InitPreview{});
        }
    }
    // Many states leave the track as it was, so an unchanged one is not set again.
    if (m_video->track() != track)
        m_video->setTrack(track);
    // Exactly one of the two is visible: the video with a track, the access panel without one.
    m_video->setVisible(track != nullptr);
    m_cameraAccess->setVisible(track == nullptr);
}

void VirtualBgSettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cast relies on the constructor installing a QVBoxLayout on the page; another layout type
    // there needs a change here.
    static_cast<QVBoxLayout *>(layout())->setContentsMargins(isWide() ? 24 : 0, 0, 0, 0);
    // m_shownColumns starts at 0, which matches neither count, so the first resize draws the grid
    // if no state has done so yet.
    if (m_services.backgrounds && m_shownColumns != (isWide() ? 5 : 4)) {
        m_shownKeys.clear(); // another column count lays the grid out again
        showGrid(m_services.backgrounds->state());
    }
}

// Runs among the constructor's member initialisers, so it may read only members declared before
// m_cameraAccess, such as m_services and m_texts.
QWidget *VirtualBgSettingsPage::makeCameraAccess()
{
    auto *open = largeButton(u"openCameraSettings"_s, m_texts.openSettings,
                             ui::PriorityButtonStyle::primary, [this] {
                                 if (m_services.openCameraPrivacySettings)
                                     m_services.openCameraPrivacySettings();
                             });
    return errorPanel(u"cameraAccessPanel"_s, m_texts, m_texts.allowCamera, open);
}

QWidget *VirtualBgSettingsPage::makeUploadFailure(const Failure &failure)
{
    // The button callbacks keep this plain pointer, which relies on m_services not being replaced
    // while the panel exists. The panel is made only from the watch, so the holder is present.
    VirtualBackgroundHolder *backgrounds = m_services.backgrounds.get();
    const bool tooLarge = failure.is<BackgroundTooLargeFailure>();
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *first = tooLarge ? largeButton(u"pickAnotherBackground"_s, m_texts.pickAnotherFile,
                                         ui::PriorityButtonStyle::primary,
                                         [backgrounds] { backgrounds->add(event::PickImage{}); })
                           : largeButton(u"retryBackgroundUpload"_s, m_texts.retry,
                                         ui::PriorityButtonStyle::primary,
                                         [backgrounds] { backgrounds->add(event::RetryUpload{}); });
    auto *cancel =
        largeButton(u"cancelBackgroundUpload"_s, m_texts.cancel, ui::PriorityButtonStyle::secondary,
                    [backgrounds] { backgrounds->add(event::CloseUploadFailure{}); });
    for (ui::PriorityButton *button : {first, cancel}) {
        button->setMinimumWidth(204); // wider where a label needs it
        row->addWidget(button);
    }
    return errorPanel(tooLarge ? u"backgroundTooLarge"_s : u"backgroundUploadFailed"_s, m_texts,
                      tooLarge ? m_texts.backgroundTooLarge : m_texts.backgroundFailed, buttons);
}

void VirtualBgSettingsPage::showOverlays(const models::VirtualBackgroundState &state)
{
    m_loading->setVisible(std::holds_alternative<RequestLoading>(state.downloadStatus));
    m_loading->raise();
    delete m_failure;
    // Cleared because the early return below would otherwise leave a dangling pointer for the next
    // state to delete. The panel is rebuilt on each state while the failure lasts, so it must hold
    // nothing worth keeping.
    m_failure = nullptr;
    if (!state.uploadFailure)
        return;
    m_failure = makeUploadFailure(*state.uploadFailure);
    // A new parent brings no resize of the area and leaves the panel hidden, hence the explicit
    // geometry and show(). As the newest child it also lies above the veil.
    m_failure->setParent(m_previewArea);
    m_failure->setGeometry(m_previewArea->rect());
    m_failure->show();
}

// Laid out again only when the listed ids, the selection or the column count change.
void VirtualBgSettingsPage::showGrid(const models::VirtualBackgroundState &state)
{
    // The order built here is the order on screen. For a signed-in user with one upload and three
    // backgrounds it is none, blur, add, the upload and the three: seven tiles.
    QList<core::BackgroundOption> options{core::BackgroundNone{}, core::BackgroundBlur{}};
    if (!m_guest)
        options.append(core::BackgroundAdd{});
    for (qint64 id : state.uploadingFileIds)
        options.append(core::BackgroundLoading{id});
    for (const core::BackgroundOption &background : state.backgrounds)
        options.append(background);
    QStringList keys;
    for (const core::BackgroundOption &option : options)
        keys.append(backgroundOptionKey(option));
    const QString selection = backgroundOptionKey(state.selectedBgOption);
    const int columns = isWide() ? 5 : 4;
    // The watch also delivers states in which only the download or the failure changed. Stopping
    // here keeps the existing tiles instead of building them all again.
    if (keys == m_shownKeys && selection == m_shownSelection && columns == m_shownColumns)
        return;
    m_shownKeys = keys;
    m_shownSelection = selection;
    m_shownColumns = columns;
    // takeAt only detaches the item, so both it and its widget have to be deleted here.
    while (QLayoutItem *item = m_cells->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    VirtualBackgroundHolder *backgrounds = m_services.backgrounds.get();
    for (int at = 0; at < options.size(); ++at) {
        const core::BackgroundOption &option = options.at(at);
        const bool add = std::holds_alternative<core::BackgroundAdd>(option);
        // Stays empty for the fixed options and for uploads. The entity is captured by copy
        // because options is gone by the time of a tap.
        std::function<void()> onDelete;
        if (const auto *entity = std::get_if<core::BackgroundEntity>(&option))
            onDelete = [backgrounds, entity = *entity] {
                backgrounds->add(event::DeleteBackground{entity});
            };
        auto *tile = new BackgroundTile(option, !add && keys.at(at) == m_shownSelection, m_texts,
                                        std::move(onDelete), m_grid);
        tile->setFixedHeight(kRowHeight);
        // A tile for an upload under way gets no tap action, as there is nothing to select yet.
        if (add)
            tile->setOnTap([backgrounds] { backgrounds->add(event::PickImage{}); });
        else if (!std::holds_alternative<core::BackgroundLoading>(option))
            tile->setOnTap(
                [backgrounds, option] { backgrounds->add(event::SelectOption{option}); });
        if (const auto *entity = std::get_if<core::BackgroundEntity>(&option)) {
            const qint64 id = entity->id;
            const QString address = entity->previewUrl.value_or(QString());
            // Pictures already fetched are kept by id for the life of the page, so a rebuild after
            // a mere change of selection shows them without another load.
            if (const auto known = m_pictures.constFind(id); known != m_pictures.cend())
                tile->setPicture(*known);
            else if (address.isEmpty())
                tile->setPicture({}); // nothing to show: the error placeholder
            else
                ui::NetworkImageLoader::shared().load(QUrl(address), tile,
                                                      [this, tile, id](const QImage &picture) {
                                                          m_pictures.insert(id, picture);
                                                          tile->setPicture(picture);
                                                      });
        }
        // Fills row by row: with four columns the option at index 6 goes to row 6 / 4 = 1, column
        // 6 % 4 = 2.
        m_cells->addWidget(tile, at / columns, at % columns);
        tile->show();
    }
    for (int column = 0; column < columns; ++column)
        m_cells->setColumnStretch(column, 1);
    // Its height told outright: a grid filled while hidden is otherwise laid out empty.
    const int rows = int((options.size() + columns - 1) / columns);
    // Rows are rounded up and have one gap fewer than their number: 11 options in 5 columns make
    // (11 + 4) / 5 = 3 rows, so 3 * 96 + 2 * 4 = 296.
    m_grid->setMinimumHeight(rows * kRowHeight + std::max(0, rows - 1) * kGap);
}

} // namespace kelvara::settings
