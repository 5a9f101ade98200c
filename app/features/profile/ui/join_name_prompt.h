#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kelvara::ui {
class AppTextField;
class LabeledCheckbox;
} // namespace kelvara::ui

namespace kelvara::profile {

// JoinNamePrompt: the name under which a user enters a meeting, checked on every change, and
// for a marketplace user the "remember the name" box. The pre-join screen owns the values:
// it reads the name from here and hands the flags back through setOptions.
class JoinNamePrompt final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResizeMs = 300;

    struct Options {
        bool editable = true;      // false in the waiting room
        bool remember = false;     // the pre-join state's saveUsername
        bool offerRemember = true; // false for a guest
        std::function<void()> onToggleRemember;
    };

    JoinNamePrompt(const QString &name, Options options, QWidget *parent = nullptr);
    void setOptions(Options options);
    QString name() const;
    ui::AppTextField *field() const { return m_field; }
    void finishAnimations();
    QSize sizeHint() const override;

Q_SIGNALS:
    void nameChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void rebuild();
    int contentHeight() const;

    Options m_options;
    QWidget *m_content;
    ui::AppTextField *m_field;
    QWidget *m_rememberRow;
    ui::LabeledCheckbox *m_remember = nullptr;
    QVariantAnimation *m_resize;
};

} // namespace kelvara::profile
