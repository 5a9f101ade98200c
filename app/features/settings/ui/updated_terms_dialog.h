#pragma once

#include "features/settings/ui/settings_services.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class LabeledCheckbox;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::settings {

// The agreement to the updated terms: the title, the illustration and the check box with the
// link to the document; it follows every settings state.
class UpdatedTermsOfUseContent final : public QWidget {
    Q_OBJECT
public:
    UpdatedTermsOfUseContent(const SettingsServices &services, QWidget *parent = nullptr);
};

// The content and "Confirm", enabled only while the terms are accepted; only Confirm closes it.
class UpdatedTermsOfUseDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 338;
    UpdatedTermsOfUseDialog(const SettingsServices &services, QWidget *parent = nullptr);

Q_SIGNALS:
    void confirmed();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The same agreement as a full page of the compact layout; Confirm closes it.
class UpdatedTermsOfUsePage final : public QWidget {
    Q_OBJECT
public:
    UpdatedTermsOfUsePage(const SettingsServices &services, std::function<void()> close,
                          QWidget *parent = nullptr);
};

// Over context's window; neither a tap beside it nor Esc takes it away.
void showUpdatedTermsOfUseDialog(QWidget *context, const SettingsServices &services);

} // namespace kelvara::settings
