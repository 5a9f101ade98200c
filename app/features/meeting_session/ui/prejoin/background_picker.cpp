#include "features/meeting_session/ui/prejoin/background_picker.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/plain_button.h"
#include "features/meeting_session/ui/prejoin/camera_preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::virtual_background_event;
namespace preview_event = models::virtual_bg_preview_event;
using core::BackgroundOption;

qint64 idOf(const BackgroundOption &option)
{
    return std::visit([](const auto &chosen) { return chosen.id; }, option);
}

// The stored choice and the listed picture differ in their flags, not in what they show.
bool sameChoice(const BackgroundOption &a, const BackgroundOption &b)
{
    return a.index() == b.index() && idOf(a) == idOf(b);
}

QString labelOf(const QObject *context, const BackgroundOption &option)
{
    const auto &texts = textsOf<MeetingSessionTexts>(context);
    if (std::holds_alternative<core::BackgroundNone>(option))
        return texts.noBackground;
    if (std::holds_alternative<core::BackgroundBlur>(option))
        return texts.backgroundBlur;
    if (const auto *picture = std::get_if<core::BackgroundEntity>(&option))
        return (picture->isSystem ? texts.sharedBackgroundPrefix : texts.ownBackgroundPrefix) +
               QString::number(picture->id);
    return texts.backgroundUploading;
}

} // namespace

BackgroundPicker::BackgroundPicker(VirtualBackgroundHolder &backgrounds,
                                   std::shared_ptr<VirtualBgPreviewHolder> preview,
                                   bool canApplyEffects, QWidget *parent)
    : QWidget(parent)
    , m_backgrounds(backgrounds)
    , m_preview(std::move(preview))
    , m_canApplyEffects(canApplyEffects)
    , m_camera(new CameraPreview({}, this))
    , m_list(new QListWidget(this))
    , m_upload(plainButton(u"backgroundUpload"_s, &MeetingSessionTexts::uploadBackground, this))
    , m_delete(plainButton(u"backgroundDelete"_s, &MeetingSessionTexts::deleteBackground, this))
    , m_notice(new QLabel(this))
    , m_uploadFailure(new QWidget(this))
    , m_uploadFailureText(new QLabel(m_uploadFailure))
{
    setObjectName(u"backgroundPicker"_s);
    m_camera->setObjectName(u"backgroundPreview"_s);
    m_camera->setFixedSize(320, 188);
    m_list->setObjectName(u"backgroundList"_s);
    m_notice->setObjectName(u"backgroundNotice"_s);
    m_notice->setWordWrap(true);
    m_uploadFailure->setObjectName(u"backgroundUploadFailure"_s);
    m_uploadFailureText->setWordWrap(true);
    auto *retry =
        plainButton(u"backgroundRetry"_s, &MeetingSessionTexts::retryUpload, m_uploadFailure);
    auto *dismiss = plainButton(u"backgroundDismiss"_s, &MeetingSessionTexts::closeUploadFailure,
                                m_uploadFailure);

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
    m_list->setMinimumHeight(200);

    m_backgrounds.watch(this,
                        [this](const models::VirtualBackgroundState &state) { render(state); });
    m_backgrounds.effects(this, [this](const models::VirtualBackgroundEffect &) {
        m_notice->setText(textsOf<MeetingSessionTexts>(this).backgroundLimitReached);
    });
    m_preview->watch(this, [this](const models::VirtualBgPreviewState &state) {
        m_camera->showTrack(state.videoTrack.shared());
    });
}

BackgroundPicker::~BackgroundPicker()
{
    m_preview->close();
}

// The list is asked for again each time the picker opens; the camera runs while it is open.
void BackgroundPicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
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
    QList<BackgroundOption> options{core::BackgroundNone{}};
    if (m_canApplyEffects)
        options.append(core::BackgroundBlur{});
    options.append(state.backgrounds);
    for (qint64 uploading : state.uploadingFileIds)
        options.append(core::BackgroundLoading{uploading});
    const int current = m_list->currentRow();
    m_options = options;
    m_list->clear();
    for (const BackgroundOption &option : m_options) {
        auto *item = new QListWidgetItem(labelOf(this, option), m_list);
        if (std::holds_alternative<core::BackgroundLoading>(option))
            item->setFlags(Qt::NoItemFlags);
        item->setCheckState(sameChoice(option, state.selectedBgOption) ? Qt::Checked
                                                                       : Qt::Unchecked);
    }
    // No row is current until the user picks one.
    m_list->setCurrentRow(current < m_list->count() ? current : -1);
    m_delete->setEnabled(ownAt(m_list->currentRow()) != nullptr);
}

void BackgroundPicker::choose(int row)
{
    if (row < 0 || row >= m_options.size() ||
        std::holds_alternative<core::BackgroundLoading>(m_options.at(row)))
        return;
    m_backgrounds.add(event::SelectOption{m_options.at(row)});
}

void BackgroundPicker::deleteCurrent()
{
    if (const core::BackgroundEntity *own = ownAt(m_list->currentRow()))
        m_backgrounds.add(event::DeleteBackground{*own});
}

// Only the user's own pictures can be deleted.
const core::BackgroundEntity *BackgroundPicker::ownAt(int row) const
{
    if (row < 0 || row >= m_options.size())
        return nullptr;
    const auto *picture = std::get_if<core::BackgroundEntity>(&m_options.at(row));
    return picture && !picture->isSystem ? picture : nullptr;
}

} // namespace kelvara::room
