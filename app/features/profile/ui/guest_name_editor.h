#pragma once

#include "base/language.h"
#include "features/profile/ui/current_user_avatar.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace kelvara::ui {
class AppTextField;
class PriorityButton;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::profile {

// The guest's display-name rule: an error text, or nothing when the name may be stored.
using NameRule = std::function<std::optional<QString>(const QString &text, Language language)>;

// The account popup of a guest: the name with a pencil; the pencil turns the strip into a
// name field whose confirm stores the trimmed name through the user holder. The rows swap
// with a 200 ms cross-fade, the incoming one sliding down into place.
class GuestNameEditor final : public QWidget {
    Q_OBJECT
public:
    GuestNameEditor(UserHolder &users, NameRule rule, QWidget *parent = nullptr);
    bool isEditing() const { return m_editing; }
    void toggle();
    ui::AppTextField *nameField() const { return m_field; }
    QString shownName() const;
    static constexpr int kSwapMs = 200;
    void finishAnimations();
    qreal swapProgress() const; // 1 while no swap runs

private:
    void confirm();
    void check(const QString &text);
    void rebuildDisplayRow();
    QWidget *makeEditRow();
    void swapTo(QWidget *incoming, QWidget *outgoing, bool dropOutgoing);

    UserHolder &m_users;
    NameRule m_rule;
    bool m_editing = false;
    QWidget *m_stage;
    QWidget *m_displayRow = nullptr;
    QWidget *m_editRow = nullptr;
    QVariantAnimation *m_swap;
    ui::SvgIconButton *m_pencil = nullptr;
    ui::AppTextField *m_field = nullptr;
    ui::PriorityButton *m_confirm = nullptr;
    QString m_storedName;
};

} // namespace kelvara::profile
