/*
 * Shows a chat's pictures one per page over a dimmed window, with the author and time of the
 * current one below. openChatImageViewer() picks the image messages, finds the tapped one and puts
 * the viewer into a veil. The pages own the current index and the visibility of the controls; the
 * viewer follows both through signals. Closing only emits closed(), on which the veil is
 * dismissed.
 */
#include "features/chat/ui/chat_image_viewer.h"

#include "chat_kit/image_viewer_pages.h"
#include "core/texts/date_texts.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/domain/chat_texts.h"
#include "features/chat/ui/chat_pictures_local.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/images/network_image_loader.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

namespace {

// Only an ISO date gives a time, shown in the local zone; other text leaves the line empty.
QString viewerTime(const models::MessageEntity &message, const LocalizedTexts &texts)
{
    const QDateTime at = QDateTime::fromString(message.createdAt, Qt::ISODateWithMs);
    return at.isValid() ? formatChatDateTime(at.toLocalTime(), texts) : QString();
}

} // namespace

// Each message must have an attachment, as its address is read unchecked. Members are initialised
// in the order of their declaration, so m_images must be declared before m_pages, which takes its
// page count.
ChatImageViewer::ChatImageViewer(QList<models::MessageEntity> images, int openedAt, QWidget *parent)
    : QWidget(parent)
    , m_images(std::move(images))
    , m_pages(new ImageViewerPages(QList<QPixmap>(m_images.size()), openedAt, this))
    , m_close(new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24,
                                    QColor(Qt::white), this))
    , m_footer(new QWidget(this))
    , m_avatar(new ui::UserAvatar({}, 20))
    , m_name(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *) { return QColor(Qt::white); }))
    , m_time(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *) { return QColor(255, 255, 255, 190); }))
{
    setObjectName(u"chatImageViewer"_s);
    m_close->setObjectName(u"closeImageViewer"_s);
    m_close->setToolTip(textsOf<ChatTexts>(this).closeViewer);
    m_close->setOnTap([this] { close(); });
    m_name->setObjectName(u"viewerAuthor"_s);
    m_time->setObjectName(u"viewerTime"_s);
    auto *footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(24, 0, 24, 24);
    footer->setSpacing(12);
    footer->addWidget(m_avatar);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(m_name);
    lines->addWidget(m_time);
    footer->addLayout(lines, 1);

    for (int i = 0; i < m_images.size(); ++i) {
        const QString uri = m_images[i].attachment->uri;
        // The page is skipped but not removed, so page i still belongs to message i.
        if (!isFetchablePictureAddress(uri))
            continue;
        // The pages may be gone when a picture arrives. Capturing i puts each answer on its own
        // page, in whatever order they come.
        QPointer<ImageViewerPages> pages(m_pages);
        ui::NetworkImageLoader::shared().load(QUrl(uri), m_pages, [pages, i](const QImage &image) {
            if (pages && withinPixelLimit(image.size()))
                pages->setImage(i, QPixmap::fromImage(image));
        });
    }
    connect(m_pages, &ImageViewerPages::currentIndexChanged, this, &ChatImageViewer::showAuthor);
    connect(m_pages, &ImageViewerPages::controlsVisibleChanged, this,
            &ChatImageViewer::followControls);
    // Any movement over the pages shows the controls again.
    m_pages->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held. This reaches the children that
    // exist now, not ones added later.
    for (auto *child : m_pages->findChildren<QWidget *>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
    setMouseTracking(true);
    m_pages->setMouseTracking(true);
    // The signals were connected after the pages were built, so the starting state is applied by
    // hand.
    showAuthor(m_pages->currentIndex());
    followControls(m_pages->controlsVisible());
}

int ChatImageViewer::currentIndex() const
{
    return m_pages->currentIndex();
}

bool ChatImageViewer::controlsShown() const
{
    return m_pages->controlsVisible();
}

// Hides QWidget::close(), and the widget itself stays open until the receiver of the signal acts.
void ChatImageViewer::close()
{
    Q_EMIT closed();
}

void ChatImageViewer::showAuthor(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    const auto &message = m_images[index];
    // A message without an author sets empty values, which clears what the previous page left.
    const QString name = message.author ? message.author->displayName : QString();
    m_name->setText(shownMessageText(name));
    m_avatar->setName(name);
    m_avatar->setImageUrl(message.author ? message.author->avatarUrl : QString());
    m_time->setText(viewerTime(message, localizedTextsOf(this)));
}

void ChatImageViewer::followControls(bool shown)
{
    m_close->setVisible(shown);
    m_footer->setVisible(shown);
}

// Stops at the ends: with three images, a step of 1 from index 2 gives 3 and is ignored. The
// footer follows through currentIndexChanged.
void ChatImageViewer::turn(int step)
{
    const int next = m_pages->currentIndex() + step;
    if (next < 0 || next >= m_images.size())
        return;
    m_pages->restartControlsTimer();
    m_pages->showPage(next);
}

// Arrows and Escape are consumed; mouse events only restart the timer and go on to the pages,
// which still need them.
bool ChatImageViewer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        m_pages->restartControlsTimer();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Left) {
            turn(-1);
            return true;
        }
        if (key->key() == Qt::Key_Right) {
            turn(1);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ChatImageViewer::resizeEvent(QResizeEvent *)
{
    // The pages end 64 px above the bottom while the footer is 88 px high, so they overlap by 24
    // px and the footer must be raised.
    m_pages->setGeometry(rect().adjusted(64, 64, -64, -64));
    m_close->setGeometry(width() - 24 - 36, 24, 36, 36);
    m_footer->setGeometry(0, height() - 88, width(), 88);
    m_close->raise();
    m_footer->raise();
}

ChatImageViewer *openChatImageViewer(QWidget *host, const models::MessageList &messages,
                                     const models::MessageEntity &tapped)
{
    const auto images = imageMessagesOf(messages);
    const auto at = std::ranges::find(images, tapped.id, &models::MessageEntity::id);
    if (!host || at == images.end())
        return nullptr;
    auto *viewer = new ChatImageViewer(images, int(at - images.begin()));
    // The callbacks need the veil before show() has returned it, so they share a cell filled
    // afterwards. Its QPointer turns null with the veil, making a late call harmless.
    auto holder = std::make_shared<QPointer<ui::DialogVeil>>();
    *holder = ui::DialogVeil::show(host->window(), viewer,
                                   [holder] {
                                       if (*holder)
                                           (*holder)->dismiss();
                                   },
                                   {.shade = ui::DialogVeil::Shade::dim, .fill = true});
    QObject::connect(viewer, &ChatImageViewer::closed, viewer, [holder] {
        if (*holder)
            (*holder)->dismiss();
    });
    // Keys reach the event filter only when the pages or their children have the focus.
    viewer->pages()->setFocus();
    return viewer;
}

} // namespace kelvara::chat
