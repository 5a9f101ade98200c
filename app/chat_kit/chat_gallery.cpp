/*
 * Covers its parent with a dark layer, shows a set of pictures on it and emits closed when the
 * user wants to leave. Input reaches the nested page widgets first, so an event filter installed
 * on them catches Escape and the downward drag, while the button emits the same signal. The
 * gallery neither hides nor deletes itself; that is left to the listener of closed.
 */
#include "chat_kit/chat_gallery.h"

#include "chat_kit/image_viewer_pages.h"
#include "ui_kit/controls/icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

ChatGallery::ChatGallery(QList<QPixmap> pictures, int openedAt, QWidget *parent)
    : QWidget(parent)
    , m_pages(new ImageViewerPages(std::move(pictures), openedAt, this))
    , m_close(new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24,
                                    QColor(Qt::white), this))
{
    setObjectName(u"chatGallery"_s);
    m_close->setObjectName(u"closeGallery"_s);
    m_close->setOnTap([this] { Q_EMIT closed(); });
    // Presses reach the pages' viewport first: watch them there for the drag down.
    for (auto *child : m_pages->findChildren<QWidget *>())
        child->installEventFilter(this);
    m_pages->installEventFilter(this);
    // The parent must not be null. Its size is read only once here; following later resizes is up
    // to the owner.
    setGeometry(parent->rect());
    raise();
    show();
    m_pages->setFocus();
}

void ChatGallery::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 235));
}

void ChatGallery::resizeEvent(QResizeEvent *)
{
    m_pages->setGeometry(rect());
    m_close->setGeometry(width() - 24 - 36, 24, 36, 36);
    m_close->raise();
}

bool ChatGallery::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            Q_EMIT closed();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        m_pressed = true;
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            const QPoint moved =
                static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressAt;
            // More than 80 px down and over twice the sideways travel: 100 down closes with 40
            // across, but not with 50.
            if (moved.y() > kDismissDistance && moved.y() > 2 * std::abs(moved.x())) {
                Q_EMIT closed();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara::chat_kit
