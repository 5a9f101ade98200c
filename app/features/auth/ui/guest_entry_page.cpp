#include "features/auth/ui/guest_entry_page.h"

#include "features/auth/domain/display_name_rules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

GuestEntryPage::GuestEntryPage(GuestAuthBloc &bloc, AuthCubit &cubit, Language language, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_cubit(cubit), m_language(language), m_name(new QLineEdit(this)),
      m_error(new QLabel(this)), m_consent(new QCheckBox(this)), m_submit(new QPushButton(this))
{
    const bool ru = language == Language::ru;
    setObjectName(u"guestEntryPage"_s);
    auto *title = new QLabel(ru ? u"Вход как гость"_s : u"Login as guest"_s, this);
    title->setStyleSheet(u"font-size: 24px; font-weight: 600;"_s);
    m_name->setObjectName(u"name"_s);
    m_name->setPlaceholderText(ru ? u"Ваше имя"_s : u"Your name"_s);
    m_error->setObjectName(u"nameError"_s);
    m_error->setStyleSheet(u"color: #FB4141;"_s);
    m_error->hide();
    m_consent->setObjectName(u"consent"_s);
    m_consent->setText(ru ? u"Я согласен с политикой обработки персональных данных и пользовательским соглашением"_s
                          : u"I agree to the personal data policy and the user agreement"_s);
    m_submit->setObjectName(u"submit"_s);
    m_submit->setText(ru ? u"Войти"_s : u"Log in"_s);

    auto *column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addSpacing(24);
    column->addWidget(m_name);
    column->addWidget(m_error);
    column->addSpacing(8);
    column->addWidget(m_consent);
    column->addSpacing(32);
    column->addWidget(m_submit);
    column->addStretch();

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        const auto error = guestNameError(text, m_language == Language::ru);
        m_error->setVisible(error.has_value());
        m_error->setText(error.value_or(QString()));
        refresh();
    });
    connect(m_consent, &QCheckBox::toggled, this, &GuestEntryPage::refresh);
    connect(m_submit, &QPushButton::clicked, this, &GuestEntryPage::submit);
    m_bloc.watch(this, [this](const GuestAuthState &state) {
        if (!m_done && isSucceeded(state.authStatus) && state.guestAuthToken) {
            m_done = true;
            m_cubit.completeGuestSignIn(*state.guestAuthToken);
            Q_EMIT termsAccepted();
            Q_EMIT guestSignedIn();
        }
        refresh();
    });
}

void GuestEntryPage::refresh()
{
    const bool loading = isLoading(m_bloc.state().authStatus);
    m_submit->setEnabled(!loading && m_consent->isChecked() && m_name->text().trimmed().size() >= 2);
}

void GuestEntryPage::submit()
{
    if (!m_submit->isEnabled() || guestNameError(m_name->text(), m_language == Language::ru))
        return;
    m_bloc.add(GuestAuthEvent{m_name->text().trimmed()});
}

} // namespace kelvara::auth
