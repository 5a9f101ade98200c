#pragma once

#include "chat_kit/chat_picture.h"
#include "chat_kit/message_row_layout.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QPixmap>

#include <functional>

namespace kelvara::chat_kit {

class ChatItemModel;
class ChatScope;

// Paints the list's items (headers, gaps, the banner, messages) without a widget per row,
// and keeps each message's layout until the message or the width changes.
class ChatItemDelegate final : public QAbstractItemDelegate {
    Q_OBJECT
public:
    // A message's picture when it has arrived; neither a picture nor a failure draws a
    // placeholder.
    using PictureSource = std::function<ChatPicture(const models::ChatMessage &)>;

    ChatItemDelegate(ChatItemModel *model, const ChatScope *scope, QObject *parent = nullptr);

    void setListWidth(int width);
    void setPictureSource(PictureSource source) { m_pictures = std::move(source); }
    using SystemLookSource = std::function<SystemMessageLook(const models::ChatMessage &)>;
    void setSystemLookSource(SystemLookSource source) { m_systemLook = std::move(source); }
    // Image messages as a small picture beside their name, instead of the whole picture.
    void setImagesAsCards(bool cards) { m_imagesAsCards = cards; }
    void setSelectedIds(const QStringList &ids);
    // The row being swiped to reply, drawn this far to the left.
    void setSlide(const QString &messageId, int dx)
    {
        m_slideId = messageId;
        m_slideDx = dx;
    }
    void forget(const QString &messageId) { m_layouts.remove(messageId); }
    void forgetAll() { m_layouts.clear(); }

    // The full (not transitioning) height of an item and the layout of a message row.
    [[nodiscard]] int itemHeight(const ChatItem &item) const;
    [[nodiscard]] const MessageRowLayout &messageLayout(const MessageItem &entry) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintMessage(QPainter *painter, const MessageItem &entry, const QRect &rect) const;
    void paintPictureNames(QPainter *painter, const models::ChatMessage &message,
                           const MessageRowLayout &layout, const QString &failure) const;
    void paintStatus(QPainter *painter, const QRect &rect,
                     std::optional<models::ChatMessageStatus> status) const;

    struct CachedLayout {
        int width = -1;
        MessageRowLayout layout;
    };

    ChatItemModel *m_model;
    const ChatScope *m_scope;
    PictureSource m_pictures;
    SystemLookSource m_systemLook;
    QStringList m_selected;
    int m_width = 360;
    bool m_imagesAsCards = false;
    QString m_slideId;
    int m_slideDx = 0;
    mutable QHash<QString, CachedLayout> m_layouts;
};

} // namespace kelvara::chat_kit
