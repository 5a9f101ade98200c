#pragma once

#include "features/auth/state/guest_auth_bloc.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace kelvara::ui {
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::auth {

class PolicyConsentRow;

// The guest entry: a name, the consent and "Proceed". Once the guest is signed in the page
// hands the credentials on; the user load that follows keeps it busy. A failed sign-in asks for
// the error dialog with its message.
class GuestEntryPage final : public QWidget {
    Q_OBJECT
public:
    using OpenDocument = std::function<void(const QString &asset, const QString &title)>;
    GuestEntryPage(GuestAuthBloc &bloc, std::function<void()> back = {},
                   OpenDocument openDocument = {}, QWidget *parent = nullptr);

    // The user's profile is being loaded after the sign-in.
    void setUserLoading(bool loading);
    [[nodiscard]] bool canSubmit() const;

Q_SIGNALS:
    void credentialsReceived(const kelvara::models::GuestCredentials &credentials);
    void errorDialogRequested(const QString &message);

private:
    void refresh();
    void showNameError();
    void submit();

    GuestAuthBloc &m_bloc;
    ui::AppTextField *m_nameField;
    QLineEdit *m_name;
    PolicyConsentRow *m_consent;
    ui::PriorityButton *m_proceed;
    bool m_consentGiven = false;
    bool m_userLoading = false;
    bool m_handedOn = false;
    bool m_signingIn = false;
};

} // namespace kelvara::auth
