#pragma once

#include "core/texts/language.h"
#include "features/auth/state/auth_cubit.h"
#include "features/auth/state/guest_auth_bloc.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara::auth {

// Entering as a guest: a display name and the consent, then the guest sign-in.
class GuestEntryPage final : public QWidget {
    Q_OBJECT
public:
    GuestEntryPage(GuestAuthBloc &bloc, AuthCubit &cubit, Language language, QWidget *parent = nullptr);

Q_SIGNALS:
    void guestSignedIn(); // the home screen comes next
    void termsAccepted();

private:
    void refresh();
    void submit();

    GuestAuthBloc &m_bloc;
    AuthCubit &m_cubit;
    Language m_language;
    QLineEdit *m_name;
    QLabel *m_error;
    QCheckBox *m_consent;
    QPushButton *m_submit;
    bool m_done = false;
};

} // namespace kelvara::auth
