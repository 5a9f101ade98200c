#pragma once

#include "models/chat/chat_bloc_new.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

namespace kelvara::chat {

// The shown messages, one row each, keyed by message id: a list that grows at its end or
// changes in place keeps its rows (and the reader's place); any other change resets it.
class ChatMessageModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { MessageIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setMessages(const models::MessageList &messages);
    [[nodiscard]] const models::MessageList &messages() const { return m_messages; }
    [[nodiscard]] const models::MessageEntity &messageAt(int row) const { return m_messages[row]; }
    // -1 when the id is not shown.
    [[nodiscard]] int rowOfId(int id) const { return m_rows.value(id, -1); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void indexRows();

    models::MessageList m_messages;
    QHash<int, int> m_rows;
};

} // namespace kelvara::chat
