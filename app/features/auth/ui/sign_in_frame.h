#pragma once

#include "core/texts/localization_scope.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace kelvara::ui {
class PriorityButton;
class LabeledCheckbox;
class KitLabel;
} // namespace kelvara::ui

namespace kelvara::auth {

// The bar above every sign-in screen: the product logo, no back arrow.
QWidget *makeSignInTopBar(QWidget *parent = nullptr);

// The rounded card, 508 wide, that frames a sign-in form.
class AuthCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 508;
    explicit AuthCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A sign-in screen: background picture, top bar and a centred card holding a form.
// The card's column has the given content and, for a step, the title and "Back".
class SignInScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SignInScreen(QWidget *parent = nullptr);
    [[nodiscard]] AuthCard *card() const { return m_card; }
    // The card's column (40, 32, 40, 40 padding), children stretched to 428.
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AuthCard *m_card;
    QVBoxLayout *m_column;
    QWidget *m_area;
};

// One step of the marketplace sign-in: a title, the step's children, then "Back"; the
// corner cross closes the step too.
class AuthStepPage final : public QWidget {
    Q_OBJECT
public:
    AuthStepPage(const QString &title, std::function<void()> back, QWidget *parent = nullptr);
    // Children go between the title and "Back", in order.
    [[nodiscard]] QVBoxLayout *content() const { return m_content; }
    void setTitle(const QString &title);

private:
    QVBoxLayout *m_content;
    ui::KitLabel *m_title;
};

// The check box and the two document links of the consent; a tap on the box calls
// onToggle and the owner flips its own flag.
class PolicyConsentRow final : public QWidget {
    Q_OBJECT
public:
    using OpenDocument = std::function<void(const QString &asset, const QString &title)>;
    PolicyConsentRow(bool checked, std::function<void()> onToggle, OpenDocument openDocument,
                     QWidget *parent = nullptr);
    void setChecked(bool checked);
    [[nodiscard]] ui::LabeledCheckbox *checkbox() const { return m_box; }

private:
    void rebuildBox();
    bool m_checked;
    std::function<void()> m_onToggle;
    ui::LabeledCheckbox *m_box = nullptr;
};

// Keeps only what the name rules admit of every edit of the field.
void guardNameInput(QLineEdit *input);

// The primary text of a card: 24 medium, centred.
ui::KitLabel *makeCardTitle(const QString &text, QWidget *parent);
// A secondary line: 16 regular, wrapping.
ui::KitLabel *makeSecondaryText(const QString &text, QWidget *parent,
                                Qt::Alignment alignment = Qt::AlignLeft);

} // namespace kelvara::auth
