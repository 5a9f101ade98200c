#pragma once

#include "features/profile/state/profile_bloc.h"
#include "features/profile/ui/image_picker.h"

#include <QScrollArea>

#include <functional>

class QLineEdit;

namespace kelvara::ui {
class KitTextField;
}

namespace kelvara::profile {

class ProfileAvatarHeader;

// The scrolling form under the "Your Data" title: photo, the three names, e-mail, the
// read-only phone and "Delete profile"; rebuilt from every ProfileBlocState.
class ProfileForm final : public QScrollArea {
    Q_OBJECT
public:
    enum class Field { lastName, firstName, middleName, email, phone };

    ProfileForm(ProfileBloc &bloc, const std::optional<models::UserEntity> &user,
                ImagePicker pickImage, std::function<void()> onDeleteProfile,
                QWidget *parent = nullptr);
    QLineEdit *input(Field field) const;
    ui::KitTextField *field(Field field) const;
    ProfileAvatarHeader *header() const { return m_header; }
    QSize sizeHint() const override;

private:
    void render(const models::ProfileBlocState &state);

    ProfileBloc &m_bloc;
    ProfileAvatarHeader *m_header;
    std::array<ui::KitTextField *, 5> m_fields{};
};

} // namespace kelvara::profile
