#include "features/chat/ui/chat_message_model.h"

#include <algorithm>

namespace kelvara::chat {

namespace {

bool sameIds(const QList<models::MessageEntity> &a, const QList<models::MessageEntity> &b,
             qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        if (a[i].id != b[i].id)
            return false;
    return true;
}

} // namespace

void ChatMessageModel::setMessages(const QList<models::MessageEntity> &messages)
{
    const qsizetype shown = m_messages.size();
    if (messages.size() >= shown && sameIds(m_messages, messages, shown)) {
        for (qsizetype i = 0; i < shown; ++i) {
            if (m_messages[i] == messages[i])
                continue;
            m_messages[i] = messages[i];
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
        if (messages.size() > shown) {
            beginInsertRows({}, int(shown), int(messages.size() - 1));
            m_messages = messages;
            // Only the new rows are indexed: an id shown before keeps its first row.
            for (qsizetype row = shown; row < m_messages.size(); ++row)
                if (!m_rows.contains(m_messages[row].id))
                    m_rows.insert(m_messages[row].id, int(row));
            endInsertRows();
        }
        return;
    }
    beginResetModel();
    m_messages = messages;
    indexRows();
    endResetModel();
}

void ChatMessageModel::indexRows()
{
    m_rows.clear();
    // The first of equal ids wins, as a jump to a message goes to its first copy.
    for (int row = int(m_messages.size()) - 1; row >= 0; --row)
        m_rows.insert(m_messages[row].id, row);
}

int ChatMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant ChatMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size())
        return {};
    const auto &message = m_messages[index.row()];
    if (role == MessageIdRole)
        return message.id;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return message.text;
    return {};
}

} // namespace kelvara::chat
