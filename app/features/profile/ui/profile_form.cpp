#include "features/profile/ui/profile_form.h"

#include "base/failures/failure.h"
#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_texts.h"
#include "features/profile/ui/name_input_formatters.h"
#include "features/profile/ui/profile_avatar_header.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
using Field = ProfileForm::Field;

std::optional<QString> messageOf(const std::optional<Failure> &failure, const QWidget *context)
{
    if (!failure)
        return std::nullopt;
    return failureMessage(*failure, languageOf(context));
}
} // namespace

ProfileForm::ProfileForm(ProfileBloc &bloc, const std::optional<models::UserEntity> &user,
                         ImagePicker pickImage, std::function<void()> onDeleteProfile,
                         QWidget *parent)
    : QScrollArea(parent)
    , m_bloc(bloc)
{
    setObjectName(u"profileForm"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(new ui::SlimScrollBar(this));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 24);
    column->setSpacing(8);
    m_header = new ProfileAvatarHeader(bloc, std::move(pickImage), content);
    column->addWidget(m_header, 0, Qt::AlignHCenter);

    struct FieldRow {
        QString name;
        QString ProfileTexts::*label;
        QString ProfileTexts::*hint;
        QString initial;
        bool names;
    };
    const models::UserEntity shown = user.value_or(models::UserEntity{});
    const FieldRow rows[] = {
        {u"lastName"_s, &ProfileTexts::lastNameLabel, &ProfileTexts::lastNameHint, shown.lastName,
         true},
        {u"firstName"_s, &ProfileTexts::firstNameLabel, &ProfileTexts::firstNameHint,
         shown.displayedName, true},
        {u"middleName"_s, &ProfileTexts::middleNameLabel, &ProfileTexts::middleNameHint,
         shown.patronymic, true},
        {u"email"_s, &ProfileTexts::contactsLabel, &ProfileTexts::emailHint, shown.email, false},
    };
    for (int i = 0; i < 4; ++i) {
        const FieldRow &row = rows[i];
        auto *field = new ui::KitTextField({}, content);
        onLanguageChange(field, [field, row] {
            field->setLabel(textsOf<ProfileTexts>(field).*row.label);
            field->setHint(textsOf<ProfileTexts>(field).*row.hint);
        });
        field->setObjectName(row.name);
        QLineEdit *input = field->input();
        if (row.names)
            applyNameInputRules(input);
        input->setText(row.initial);
        auto *clear = new ui::SvgIconButton(ui::KelvaraIcons::close.asset(), 20);
        clear->setObjectName(u"clear"_s);
        clear->setTintFrom([](const QWidget *w) { return ui::appColorsOf(w).textSecondary; });
        clear->setOnTap([input] { input->clear(); });
        field->setTrailing(clear);
        // Shown only once inside the field: a parentless shown widget is a window of its own.
        clear->setVisible(!row.initial.isEmpty());
        connect(input, &QLineEdit::textChanged, this, [this, i, clear](const QString &text) {
            clear->setVisible(!text.isEmpty());
            const QString trimmed = text.trimmed();
            switch (Field(i)) {
            case Field::lastName:
                m_bloc.add(models::profile_event::LastNameChange{trimmed});
                break;
            case Field::firstName:
                m_bloc.add(models::profile_event::NameChange{trimmed});
                break;
            case Field::middleName:
                m_bloc.add(models::profile_event::PatronymicChange{trimmed});
                break;
            default:
                m_bloc.add(models::profile_event::EmailChange{trimmed});
            }
        });
        m_fields[std::size_t(i)] = field;
        column->addWidget(field);
    }
    auto *phone = new ui::KitTextField({.disabled = true}, content);
    phone->setObjectName(u"phone"_s);
    phone->input()->setText(shown.phoneNumber);
    phone->input()->setReadOnly(true);
    m_fields[std::size_t(Field::phone)] = phone;
    column->addWidget(phone);
    column->addSpacing(8);
    auto *remove = localizeText(
        new ui::KitButton(ui::KitButtonKind::backHeader, {}, ui::KitButtonScale::middle, content),
        &ui::KitButton::setLabel, &ProfileTexts::deleteProfile);
    remove->setObjectName(u"deleteProfile"_s);
    remove->setOnTap(std::move(onDeleteProfile));
    column->addWidget(remove);
    column->addStretch();
    setWidget(content);
    // The panel's surface shows through the scrolling area.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false); // setWidget turned it on
    m_bloc.watch(this, [this](const models::ProfileBlocState &state) { render(state); });
}

// The whole form rather than the scroll area's capped hint: a panel sized from it holds every
// field, and the form scrolls only when the window is shorter.
QSize ProfileForm::sizeHint() const
{
    return widget()->sizeHint().grownBy(contentsMargins());
}

QLineEdit *ProfileForm::input(Field field) const
{
    return m_fields[std::size_t(field)]->input();
}

ui::KitTextField *ProfileForm::field(Field field) const
{
    return m_fields[std::size_t(field)];
}

void ProfileForm::render(const models::ProfileBlocState &state)
{
    m_header->setVisible(state.user.has_value());
    if (state.user)
        m_header->showPhoto(state.user->displayedName,
                            state.isDeleteImage ? std::nullopt
                                                : std::optional(state.user->avatarUrl),
                            state.selectedUserImage);
    field(Field::firstName)->setError(messageOf(state.nameFailure, this));
    field(Field::lastName)
        ->setError(state.lastNameFailure ? messageOf(LastNameTooShortFailure{}, this)
                                         : std::nullopt);
    field(Field::middleName)
        ->setError(state.middleNameFailure ? messageOf(MiddleNameTooShortFailure{}, this)
                                           : std::nullopt);
    field(Field::email)
        ->setError(state.emailFailure ? messageOf(InvalidEmailFailure{}, this) : std::nullopt);
}

} // namespace kelvara::profile
