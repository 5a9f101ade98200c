#include "features/chat/ui/chat_message_model.h"

#include <utility>

namespace kelvara::chat {

void ChatMessageModel::setMessages(const models::MessageList &messages)
{
    const qsizetype shown = m_messages.size();
    // Chunks shared with the shown list are not compared: a grown list costs its new rows.
    QList<qsizetype> changed;
    bool sameRows = messages.size() >= shown;
    if (sameRows)
        messages.forEachChanged(m_messages, [&](qsizetype i) {
            sameRows = sameRows && messages[i].id == std::as_const(m_messages)[i].id;
            changed.append(i);
        });
    if (!sameRows) {
        beginResetModel();
        m_messages = messages;
        indexRows();
        endResetModel();
        return;
    }
    if (messages.size() > shown) {
        beginInsertRows({}, int(shown), int(messages.size() - 1));
        m_messages = messages;
        // Only the new rows are indexed: an id shown before keeps its first row.
        for (qsizetype row = shown; row < m_messages.size(); ++row)
            if (const int id = std::as_const(m_messages)[row].id; !m_rows.contains(id))
                m_rows.insert(id, int(row));
        endInsertRows();
    } else {
        m_messages = messages;
    }
    for (const qsizetype i : changed)
        Q_EMIT dataChanged(index(int(i)), index(int(i)));
}

void ChatMessageModel::indexRows()
{
    m_rows.clear();
    // The first of equal ids wins, as a jump to a message goes to its first copy.
    for (int row = int(m_messages.size()) - 1; row >= 0; --row)
        m_rows.insert(std::as_const(m_messages)[row].id, row);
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
