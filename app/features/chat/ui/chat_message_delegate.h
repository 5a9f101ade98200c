#pragma once

#include "base/language.h"
#include "models/chat/chat_entities.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QStyledItemDelegate>

#include <tuple>
#include <utility>
#include <vector>

namespace kelvara::chat {

class ChatMessageModel;

// Pictures of the list (bubble images, quotes, avatars) by address: fetched once from http and
// https only, decoded under the loader's limits; the rows repaint when one arrives.
class ChatPictures final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The picture when it has arrived; asks for it otherwise (a refused address never loads).
    QImage picture(const QString &address);

Q_SIGNALS:
    void arrived();

private:
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_asked;
};

// What every row of the list is drawn against.
struct ChatRowContext {
    QString localUserId;
    bool selectMode = false;
    QSet<int> selectedIds;
    QString query;
    Language language = Language::en;
};

// Where the parts of one row lie, in the row's own coordinates; empty rectangles are absent.
struct ChatRowGeometry {
    int height = 0;
    bool own = false;
    QRect bubble;
    QRect avatar;
    QRect name;
    QRect quote;
    QRect image;
    QRect file;
    QRect text;
    QRect time;
    QRect more;
    QRect mark;
    QRect notice; // a system message's text
};

inline constexpr int kListSideMargin = 24;
inline constexpr int kImageWidth = 308;

[[nodiscard]] ChatRowGeometry layoutChatRow(const models::MessageEntity &message,
                                            const ChatRowContext &context, int width,
                                            const QWidget *theme);

// The web address under a point of a row (row coordinates), when the point is on one.
[[nodiscard]] std::optional<QString> linkAt(const models::MessageEntity &message,
                                            const ChatRowGeometry &geometry, QPoint at,
                                            const QWidget *theme);

// The system message's line: "<name> can no longer chat" and its opposite.
[[nodiscard]] QString systemNoticeText(const models::MessageEntity &message, Language language);
// The time label: "edt 09:05", or " 09:05" when not edited.
[[nodiscard]] QString timeLabelText(const models::MessageEntity &message, Language language);

// Paints the rows of the message list: one bubble or notice per row, no widget per message.
class ChatMessageDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChatMessageDelegate(const ChatMessageModel *model, const ChatRowContext *context,
                        ChatPictures *pictures, QWidget *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    [[nodiscard]] ChatRowGeometry geometryOf(const models::MessageEntity &message, int width) const;

private:
    const models::MessageEntity *messageOf(const QModelIndex &index) const;
    int rowWidth() const;
    void paintMessage(QPainter &p, const models::MessageEntity &message,
                      const ChatRowGeometry &g) const;
    void paintQuote(QPainter &p, const models::MessageEntity &quoted, const QRect &area,
                    bool own) const;

    const ChatMessageModel *m_model;
    const ChatRowContext *m_context;
    ChatPictures *m_pictures;
    QWidget *m_view;

    // The view asks for every row's size on each pass (an appended message relays out the
    // whole list): a row is laid out again only when its message, the width or what the
    // layout reads of the context and the theme changed. Kept by id and width, as the list
    // also measures its first rows at the width without a scroll bar.
    struct LaidRow {
        models::MessageEntity message;
        ChatRowGeometry geometry;
    };
    using LayoutInputs = std::tuple<QString, bool, Language, QString, qreal>;
    mutable QHash<std::pair<int, int>, LaidRow> m_laidRows;
    mutable LayoutInputs m_laidFor;
    // The heights of the rows by row at one width, told of changes by the model's signals, so
    // that a pass over a long list reads a number a row (-1: not measured yet).
    void forgetHeights() const;
    mutable std::vector<int> m_heights;
    mutable int m_heightsWidth = -1;
    mutable bool m_relayoutQueued = false;
};

} // namespace kelvara::chat
