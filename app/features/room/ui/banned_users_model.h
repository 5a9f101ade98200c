#pragma once

#include "models/room/in_meeting_values.h"

#include <QAbstractListModel>

namespace kelvara::room {

// The banned users as rows of a list view: a ban list of thousands is one reset, not a widget
// per user. The row's text is the display name; the user id is under Qt::UserRole.
class BannedUsersModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setUsers(const QList<models::BannedUserEntity> &users);
    [[nodiscard]] const models::BannedUserEntity *userAt(const QModelIndex &index) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<models::BannedUserEntity> m_users;
};

} // namespace kelvara::room
