/*
 * Keeps its own copy of the banned users and answers the view's questions from it.
 */
#include "features/room/ui/banned_users_model.h"

namespace kelvara::room {

void BannedUsersModel::setUsers(const QList<models::BannedUserEntity> &users)
{
    // A reset makes views drop their selection, so an equal list must not cause one.
    if (users == m_users)
        return;
    beginResetModel();
    m_users = users;
    endResetModel();
}

const models::BannedUserEntity *BannedUsersModel::userAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_users.size())
        return nullptr;
    // Points into m_users, so it holds only until setUsers replaces the list.
    return &m_users.at(index.row());
}

int BannedUsersModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_users.size());
}

QVariant BannedUsersModel::data(const QModelIndex &index, int role) const
{
    const models::BannedUserEntity *user = userAt(index);
    if (!user)
        return {};
    if (role == Qt::DisplayRole)
        return user->displayName.isEmpty() ? user->userId : user->displayName;
    if (role == Qt::UserRole)
        return user->userId;
    return {};
}

} // namespace kelvara::room
