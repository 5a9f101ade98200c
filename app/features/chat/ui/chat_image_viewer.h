#pragma once

#include "models/chat/chat_bloc_new.h"

#include <QList>
#include <QWidget>

namespace kelvara::ui {
class DialogVeil;
class KitLabel;
class SvgIconButton;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::chat_kit {
class ImageViewerPages;
} // namespace kelvara::chat_kit

namespace kelvara::chat {

using chat_kit::ImageViewerPages;

// The image messages of the chat, one page each, over the whole window: the close button,
// the arrows and the author with the time fade out 5 s after the last movement of the mouse,
// tap or change of picture. Left and Right turn pages, Escape closes.
class ChatImageViewer final : public QWidget {
    Q_OBJECT
public:
    ChatImageViewer(QList<models::MessageEntity> images, int openedAt, QWidget *parent = nullptr);

    [[nodiscard]] ImageViewerPages *pages() const { return m_pages; }
    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] bool controlsShown() const;
    void close();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showAuthor(int index);
    void followControls(bool shown);
    void turn(int step);

    QList<models::MessageEntity> m_images;
    ImageViewerPages *m_pages;
    ui::SvgIconButton *m_close;
    QWidget *m_footer;
    ui::UserAvatar *m_avatar;
    ui::KitLabel *m_name;
    ui::KitLabel *m_time;
};

// Opens the viewer on `tapped` among the chat's image messages over host's window; nothing
// when the tapped message is not one of them.
ChatImageViewer *openChatImageViewer(QWidget *host, const models::MessageList &messages,
                                     const models::MessageEntity &tapped);

} // namespace kelvara::chat
