#pragma once

#include "features/meetings/ui/unique_links_services.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace kelvara::ui {
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

// The owner's issuing of single-use invitation links inside a private meeting: an expiry
// (a day, then a time, kept only when it lies ahead) and a quantity give a batch; its links
// are listed with a copy each, and "Clear" withdraws them all before the next batch.
class UniqueLinksGenerator final : public QWidget {
    Q_OBJECT
public:
    using Services = UniqueLinksServices;

    UniqueLinksGenerator(QString roomId, Services services, QWidget *parent = nullptr);

    [[nodiscard]] ui::AppTextField *expiryField() const { return m_expiry; }
    [[nodiscard]] ui::AppTextField *quantityField() const { return m_quantity; }
    // The expiry as a person picks it: the day, then the time.
    void pickExpiry();

private:
    void render(const models::UniqueLinksBlocState &state);
    void renderLinks(const QList<models::UniqueLinkEntity> &invites,
                     const QList<models::UniqueLinkEntity> &copied);
    void press();
    void clearErrors();

    QString m_roomId;
    Services m_services;
    ui::AppTextField *m_expiry;
    ui::AppTextField *m_quantity;
    QWidget *m_list;
    QVBoxLayout *m_listColumn;
    ui::PriorityButton *m_button;
    std::optional<std::pair<QList<models::UniqueLinkEntity>, QList<models::UniqueLinkEntity>>>
        m_linksShown;
};

} // namespace kelvara::meetings
