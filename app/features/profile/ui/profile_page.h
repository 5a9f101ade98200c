#pragma once

#include "features/profile/state/profile_bloc.h"
#include "features/profile/ui/image_picker.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace kelvara::ui {
class LoadingOverlayStack;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::profile {

class ProfileForm;

// "Your Data": the profile panel. Owns its ProfileBloc, started with the user held now;
// Save sends the trimmed texts; a veil lies over it while a save or a deletion runs.
class ProfilePage final : public QWidget {
    Q_OBJECT
public:
    struct Session {
        // The marketplace token set of the sign-in now, none for a guest.
        std::function<std::optional<models::TokensInfoEntity>()> marketplaceTokens;
        // Clears the stored sign-in once the profile is deleted.
        std::function<void()> clearSignIn;
    };

    ProfilePage(std::shared_ptr<ProfileBloc> bloc, std::optional<models::UserEntity> user,
                Session session, ImagePicker pickImage, QWidget *parent = nullptr);
    ~ProfilePage() override;

    static constexpr QSize kMaxSize{420, 664};

    ProfileBloc &bloc() const { return *m_bloc; }
    ProfileForm *form() const { return m_form; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested();
    void saved();

private:
    void render(const models::ProfileBlocState &state);
    void onEffect(const models::ProfileEffect &effect);
    void save();
    void showError(const Failure &failure);

    std::shared_ptr<ProfileBloc> m_bloc;
    Session m_session;
    ProfileForm *m_form;
    ui::PriorityButton *m_save;
    QWidget *m_body;
    ui::LoadingOverlayStack *m_veil;
};

// Opens the panel as an anchored popup over context's window, growing from the point from
// (window coordinates; none: the window's centre); it closes with its close button, a click
// outside it or Esc, and once the profile is deleted.
void showProfilePanel(QWidget *context, std::optional<QPointF> from, ProfilePage *page);

} // namespace kelvara::profile
