/*
 * Lets the user pick, upload and delete a camera background beside a small live preview. Clicks
 * become events for the backgrounds holder; its states come back to render(), which rebuilds the
 * list, so a choice is not marked before the holder reports it. Row numbers index m_options, which
 * is refilled together with the rows. Thumbnails load on demand while tiles are drawn and cause
 * another rebuild when they arrive. The preview holder is started and stopped as the widget is
 * shown and hidden.
 */
#include "features/meeting_session/ui/prejoin/background_picker.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/plain_button.h"
#include "features/meeting_session/ui/prejoin/camera_preview.h"

#include "base/state/detach.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::virtual_background_event;

// Logical size of a tile; the image behind it is drawn at twice this in both directions.
constexpr QSize kTile{112, 72};
namespace preview_event = models::virtual_bg_preview_event;
using core::BackgroundOption;

// std::visit needs the same return type for every alternative, so a new kind of option must carry
// an id of that type too.
qint64 idOf(const BackgroundOption &option)
{
    return std::visit([](const auto &chosen) { return chosen.id; }, option);
}

// The stored choice and the listed picture differ in their flags, not in what they show.
bool sameChoice(const BackgroundOption &a, const BackgroundOption &b)
{
    // The index is compared as well, because ids of different kinds may coincide: an upload with
    // id 7 is not the picture with id 7.
    return a.index() == b.index() && idOf(a) == idOf(b);
}

QString labelOf(const QObject *context, const BackgroundOption &option)
{
    const auto &texts = textsOf<MeetingSessionTexts>(context);
    if (std::holds_alternative<core::BackgroundNone>(option))
        return texts.noBackground;
    if (std::holds_alternative<core::BackgroundBlur>(option))
        return texts.backgroundBlur;
    // Pictures are labelled by number: an own picture with id 7 gets ownBackgroundPrefix followed
    // by 7, a system one the shared prefix.
    if (const auto *picture = std::get_if<core::BackgroundEntity>(&option))
        return (picture->isSystem ? texts.sharedBackgroundPrefix : texts.ownBackgroundPrefix) +
               QString::number(picture->id);
    // What remains is BackgroundLoading, an upload still under way.
    return texts.backgroundUploading;
}

} // namespace

// Builds the widgets, connects their signals to holder events and subscribes to both holders last,
// when the widgets that render() fills exist. m_uploadFailureText is created inside
// m_uploadFailure, so that member has to be initialized before it. The backgrounds holder is kept
// by reference and must outlive the picker.
BackgroundPicker::BackgroundPicker(VirtualBackgroundHolder &backgrounds,
                                   std::shared_ptr<VirtualBgPreviewHolder> preview,
                                   bool canApplyEffects, Thumbnails thumbnails, QWidget *parent)
    : QWidget(parent)
    , m_backgrounds(backgrounds)
    , m_preview(std::move(preview))
    , m_canApplyEffects(canApplyEffects)
    , m_thumbnails(std::move(thumbnails))
    , m_camera(new CameraPreview({}, CameraPreview::Size::small, this))
    , m_list(new QListWidget(this))
    , m_upload(plainButton(u"backgroundUpload"_s, &MeetingSessionTexts::uploadBackground, this))
    , m_delete(plainButton(u"backgroundDelete"_s, &MeetingSessionTexts::deleteBackground, this))
    , m_notice(new QLabel(this))
    , m_uploadFailure(new QWidget(this))
    , m_uploadFailureText(new QLabel(m_uploadFailure))
{
    setObjectName(u"backgroundPicker"_s);
    m_camera->setObjectName(u"backgroundPreview"_s);
    m_list->setObjectName(u"backgroundList"_s);
    // Tiles of the pictures, wrapping in rows, on the card's own colours.
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(kTile);
    // A cell is 112 + 16 by 72 + 40, that is 128 by 112, which leaves space under the picture for
    // its label.
    m_list->setGridSize(kTile + QSize(16, 40));
    // Icon mode would otherwise let the user drag tiles about, and the order on screen would no
    // longer follow the rows.
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    {
        // Set on the picker, the palette is inherited by the list, labels and buttons inside it.
        // It starts from the current palette, so roles not named here keep their colours.
        const auto &colours = ui::appUiColorsOf(this);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, colours.cardBackground);
        palette.setColor(QPalette::Window, colours.cardBackground);
        palette.setColor(QPalette::Text, colours.textPrimary);
        palette.setColor(QPalette::WindowText, colours.textSecondary);
        palette.setColor(QPalette::Button, colours.cardBackground.lighter(160));
        palette.setColor(QPalette::ButtonText, colours.textPrimary);
        palette.setColor(QPalette::Highlight, colours.cardBackground.lighter(140));
        palette.setColor(QPalette::HighlightedText, colours.textPrimary);
        setPalette(palette);
    }
    m_notice->setObjectName(u"backgroundNotice"_s);
    m_notice->setWordWrap(true);
    m_uploadFailure->setObjectName(u"backgroundUploadFailure"_s);
    m_uploadFailureText->setWordWrap(true);
    auto *retry =
        plainButton(u"backgroundRetry"_s, &MeetingSessionTexts::retryUpload, m_uploadFailure);
    auto *dismiss = plainButton(u"backgroundDismiss"_s, &MeetingSessionTexts::closeUploadFailure,
                                m_uploadFailure);

    // A click applies a background, while moving the current row by keyboard just updates the
    // delete button below.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_delete->setEnabled(ownAt(row) != nullptr); });
    connect(m_upload, &QPushButton::clicked, this,
            [this] { m_backgrounds.add(event::PickImage{}); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteCurrent(); });
    connect(retry, &QPushButton::clicked, this,
            [this] { m_backgrounds.add(event::RetryUpload{}); });
    connect(dismiss, &QPushButton::clicked, this,
            [this] { m_backgrounds.add(event::CloseUploadFailure{}); });

    auto *failure = new QHBoxLayout(m_uploadFailure);
    failure->setContentsMargins(0, 0, 0, 0);
    failure->addWidget(m_uploadFailureText, 1);
    failure->addWidget(retry);
    failure->addWidget(dismiss);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_upload);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_camera, 0, Qt::AlignHCenter);
    column->addWidget(m_list, 1);
    column->addLayout(buttons);
    column->addWidget(m_notice);
    column->addWidget(m_uploadFailure);
    column->setContentsMargins(0, 0, 0, 0);
    // At a cell height of 112, this shows one full row and 88 pixels of the next, a hint that the
    // list scrolls.
    m_list->setMinimumHeight(200);

    m_backgrounds.watch(this,
                        [this](const models::VirtualBackgroundState &state) { render(state); });
    // The effect's content is not looked at: whatever arrives here shows the limit text, which
    // stays until render() clears or replaces it.
    m_backgrounds.effects(this, [this](const models::VirtualBackgroundEffect &) {
        m_notice->setText(textsOf<MeetingSessionTexts>(this).backgroundLimitReached);
    });
    m_preview->watch(this, [this](const models::VirtualBgPreviewState &state) {
        m_camera->showTrack(state.videoTrack.shared());
    });
}

BackgroundPicker::~BackgroundPicker()
{
    // The holder is closed with the picker, even if another owner still has the shared pointer.
    m_preview->close();
}

// The list is asked for again each time the picker opens; the camera runs while it is open.
void BackgroundPicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The parameter is called event too, but a name before :: is looked up among namespaces and
    // types, so this still means the alias at the top.
    m_backgrounds.add(event::GetBackgrounds{});
    m_preview->add(preview_event::InitPreview{});
}

void BackgroundPicker::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_preview->add(preview_event::DisposePreview{});
}

void BackgroundPicker::render(const models::VirtualBackgroundState &state)
{
    // Stored before the list is built, because a deferred rebuild and a finished thumbnail both
    // draw from m_last.
    m_last = state;
    // The notice is settled after this by priority: a listing failure, then a download failure,
    // then a clear on success. In other statuses the old text stays, so a message does not vanish
    // while a new listing is running.
    renderList(state);
    // A failed listing keeps the list shown, with the reason under it.
    if (const Failure *failure = failureIn(state.status))
        m_notice->setText(failureMessage(*failure, languageOf(this)));
    else if (const Failure *download = failureIn(state.downloadStatus))
        m_notice->setText(failureMessage(*download, languageOf(this)));
    else if (isSucceeded(state.status))
        m_notice->clear();
    m_uploadFailure->setVisible(state.uploadFailure.has_value());
    if (state.uploadFailure)
        m_uploadFailureText->setText(failureMessage(*state.uploadFailure, languageOf(this)));
}

void BackgroundPicker::renderList(const models::VirtualBackgroundState &state)
{
    // A thumbnail at hand comes back from inside tileOf: rendering then would replace the rows
    // and options this loop is going through. It renders again once this one is done.
    if (m_renderingList) {
        m_listStale = true;
        return;
    }
    m_renderingList = true;
    // Row order: no background, blur if effects can be applied, the stored pictures, then running
    // uploads. With blur, two pictures and one upload that makes five rows, and the upload is row
    // 4; without blur it is row 3.
    QList<BackgroundOption> options{core::BackgroundNone{}};
    if (m_canApplyEffects)
        options.append(core::BackgroundBlur{});
    options.append(state.backgrounds);
    for (qint64 uploading : state.uploadingFileIds)
        options.append(core::BackgroundLoading{uploading});
    // Has to be read before clear(), which drops the current row.
    const int current = m_list->currentRow();
    // Replaced before the rows are, so that a row number reported while the list refills is looked
    // up in the new options.
    m_options = options;
    m_list->clear();
    for (const BackgroundOption &option : m_options) {
        auto *item = new QListWidgetItem(tileOf(option), labelOf(this, option), m_list);
        // An upload cannot be selected or clicked yet; choose() refuses such rows as well.
        if (std::holds_alternative<core::BackgroundLoading>(option))
            item->setFlags(Qt::NoItemFlags);
        // The check mark shows the holder's choice, which is separate from the list's current row.
        item->setCheckState(sameChoice(option, state.selectedBgOption) ? Qt::Checked
                                                                       : Qt::Unchecked);
    }
    // No row is current until the user picks one.
    m_list->setCurrentRow(current < m_list->count() ? current : -1);
    // Settles the button once the rows are final, since the same row number may now stand for
    // another option.
    m_delete->setEnabled(ownAt(m_list->currentRow()) != nullptr);
    // Cleared before the repeat below, which would otherwise mark itself stale and return at once.
    m_renderingList = false;
    // exchange resets the mark before the repeat, so a thumbnail that arrives during that run can
    // ask for one more. However many arrive in one run, they cost a single repeat.
    if (std::exchange(m_listStale, false))
        renderList(m_last);
}

// A tile: the picture when it is there, else the card's colour with a mark of what it is.
QIcon BackgroundPicker::tileOf(const BackgroundOption &option)
{
    const auto &colours = ui::appUiColorsOf(this);
    // 224 by 144 pixels with a ratio of 2, so the drawing below keeps to logical coordinates of
    // 112 by 72 and stays sharp on dense screens.
    QImage tile(kTile * 2, QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(2);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kTile)), 12, 12);
    p.fillPath(shape, colours.cardBackground.lighter(160));
    if (const auto *picture = std::get_if<core::BackgroundEntity>(&option)) {
        if (const auto found = m_pictures.find(picture->id); found != m_pictures.end()) {
            // Expanding covers the whole tile and lets the longer side stick out; the negative
            // offset centres it and the clip cuts it off. A 1920 by 1080 picture becomes 128 by 72
            // and is drawn at x = (112 - 128) / 2 = -8, y = 0.
            const QImage shown =
                found->scaled(kTile, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.setClipPath(shape);
            p.drawImage(QPointF((kTile.width() - shown.width()) / 2.0,
                                (kTile.height() - shown.height()) / 2.0),
                        shown);
        } else if (m_thumbnails && !m_asked.contains(picture->id)) {
            // Marked before the load starts, so a rebuild that happens while it runs does not ask
            // for the same picture again.
            m_asked.insert(picture->id);
            detach(loadThumbnail(*picture), u"Background picker: thumbnail"_s);
        }
    } else if (std::holds_alternative<core::BackgroundBlur>(option)) {
        QRadialGradient haze(QPointF(kTile.width() / 2.0, kTile.height() / 2.0),
                             kTile.width() / 2.0);
        haze.setColorAt(0, colours.textSecondary);
        haze.setColorAt(1, colours.cardBackground.lighter(160));
        p.fillPath(shape, haze);
    } else if (std::holds_alternative<core::BackgroundNone>(option)) {
        p.setPen(QPen(colours.textSecondary, 2));
        p.drawEllipse(QPointF(kTile.width() / 2.0, kTile.height() / 2.0), 14, 14);
        p.drawLine(QPointF(kTile.width() / 2.0 - 10, kTile.height() / 2.0 + 10),
                   QPointF(kTile.width() / 2.0 + 10, kTile.height() / 2.0 - 10));
    }
    // Painting has to be finished before the image is turned into a pixmap.
    p.end();
    return QIcon(QPixmap::fromImage(tile));
}

// Takes the picture by value: the caller's option lives in m_options, which may be replaced while
// the coroutine is suspended, and a reference would then dangle.
QCoro::Task<> BackgroundPicker::loadThumbnail(core::BackgroundEntity picture)
{
    QPointer<BackgroundPicker> self(this);
    auto loading = m_thumbnails(picture);
    const QImage image = co_await loading;
    // The picker may be destroyed during the wait, so self is tested before a member is touched. A
    // null image leaves the plain tile in place.
    if (!self || image.isNull())
        co_return;
    m_pictures.insert(picture.id, image);
    // Draws from the latest state, not the one that asked for the picture. Inside a running
    // renderList() this just marks the list stale.
    renderList(m_last);
}

void BackgroundPicker::choose(int row)
{
    // Also covers -1, which QListWidget::row() gives for an item that is no longer in the list.
    if (row < 0 || row >= m_options.size() ||
        std::holds_alternative<core::BackgroundLoading>(m_options.at(row)))
        return;
    m_backgrounds.add(event::SelectOption{m_options.at(row)});
}

void BackgroundPicker::deleteCurrent()
{
    // Asks ownAt() again instead of relying on the button's enabled state, so a row without an own
    // picture sends nothing.
    if (const core::BackgroundEntity *own = ownAt(m_list->currentRow()))
        m_backgrounds.add(event::DeleteBackground{*own});
}

// Only the user's own pictures can be deleted.
const core::BackgroundEntity *BackgroundPicker::ownAt(int row) const
{
    // Row -1 means that no row is current. The returned pointer points into m_options and must not
    // be kept beyond the next renderList(), which replaces that list.
    if (row < 0 || row >= m_options.size())
        return nullptr;
    const auto *picture = std::get_if<core::BackgroundEntity>(&m_options.at(row));
    return picture && !picture->isSystem ? picture : nullptr;
}

} // namespace kelvara::room
