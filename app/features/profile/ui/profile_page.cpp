#include "features/profile/ui/profile_page.h"

#include "base/values/overloaded.h"
#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_texts.h"
#include "features/profile/ui/delete_profile_confirmation.h"
#include "features/profile/ui/profile_form.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"
#include "ui_kit/keyboard/form_keys.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
using Field = ProfileForm::Field;

// The panel's surface under the veil.
class PanelBody final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::appUiColorsOf(this).cardBackground);
        painter.drawRoundedRect(QRectF(rect()), 32, 32);
    }
};
} // namespace

ProfilePage::ProfilePage(std::shared_ptr<ProfileBloc> bloc, std::optional<models::UserEntity> user,
                         Session session, ImagePicker pickImage, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
    , m_session(std::move(session))
{
    setObjectName(u"profilePage"_s);
    if (user)
        m_bloc->add(models::profile_event::InitUser{*user});
    auto *body = new PanelBody;
    m_body = body;
    body->setMinimumWidth(420);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 24, 0, 24);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 0, 16, 0);
    auto *title =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
                         [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, body),
                     &ui::KitLabel::setText, &ProfileTexts::yourData);
    titleRow->addWidget(title, 1);
    auto *close = ui::makeCloseIconButton([this] { Q_EMIT closeRequested(); }, std::nullopt, body);
    close->setObjectName(u"closePanel"_s);
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addSpacing(16);
    m_form = new ProfileForm(
        *m_bloc, user, std::move(pickImage),
        [this] {
            confirmProfileDeletion(this, [this] {
                const auto tokens =
                    m_session.marketplaceTokens ? m_session.marketplaceTokens() : std::nullopt;
                m_bloc->add(models::profile_event::DeleteProfile{
                    tokens ? std::make_shared<models::TokensInfoEntity>(*tokens) : nullptr});
            });
        },
        body);
    column->addWidget(m_form, 1);
    ui::focusWhenShown(m_form->input(Field::lastName));
    m_save = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                 ui::PriorityButtonStyle::primary, body),
                          &ui::PriorityButton::setLabel, &ProfileTexts::save);
    m_save->setObjectName(u"save"_s);
    m_save->setButtonWidth(-1);
    auto *saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(16, 0, 16, 0);
    saveRow->addWidget(m_save);
    column->addSpacing(16);
    column->addLayout(saveRow);
    ui::setDefaultButton(this, m_save);

    m_veil = new ui::LoadingOverlayStack(body, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_veil);

    m_bloc->watch(this, [this](const models::ProfileBlocState &state) { render(state); });
    m_bloc->effects(this, [this](const models::ProfileEffect &effect) { onEffect(effect); });
}

ProfilePage::~ProfilePage()
{
    m_bloc->close();
}

// The veil places its content by hand and hints no size, so the popup that sizes the panel
// from its hint would make it 0×0.
QSize ProfilePage::sizeHint() const
{
    return m_body->sizeHint().expandedTo(m_body->minimumSize()).boundedTo(kMaxSize);
}

void ProfilePage::render(const models::ProfileBlocState &state)
{
    const bool canSave = state.hasDataChanges && !state.nameFailure && !state.emailFailure;
    m_save->setOnTap(canSave ? std::function<void()>([this] { save(); }) : std::function<void()>());
    m_veil->setLoading(isLoading(state.editProfileStatus) || isLoading(state.deleteProfileStatus));
}

void ProfilePage::save()
{
    const auto text = [this](Field field) { return m_form->input(field)->text().trimmed(); };
    m_bloc->add(models::profile_event::EditProfile{
        text(Field::firstName), text(Field::lastName), text(Field::middleName),
        m_bloc->state().birthDate.value_or(QString()), text(Field::email)});
}

void ProfilePage::onEffect(const models::ProfileEffect &effect)
{
    std::visit(
        overloaded{
            [this](const models::profile_effect::ShowErrorDialog &shown) {
                showError(shown.failure);
            },
            [this](const models::profile_effect::DeleteUser &) {
                if (m_session.clearSignIn)
                    m_session.clearSignIn();
            },
            [this](const models::profile_effect::ShowEditSuccessSnackBar &) { Q_EMIT saved(); },
        },
        effect);
}

void ProfilePage::showError(const Failure &failure)
{
    ui::showErrorDialog(window(), failureMessage(failure, languageOf(this)));
}

void showProfilePanel(QWidget *context, std::optional<QPointF> from, ProfilePage *page)
{
    auto *popup = ui::AnchoredPopup::show(context, page, from, 0, context, {});
    if (!popup)
        return;
    QPointer<ui::AnchoredPopup> shown(popup);
    // No notice of the panel's outlives it.
    QObject::connect(page, &ProfilePage::closeRequested, popup, [shown, page] {
        ui::dismissInAppNotifications(page);
        if (shown)
            shown->closeWith(std::nullopt);
    });
}

} // namespace kelvara::profile
