#pragma once

#include "features/profile/state/profile_bloc.h"
#include "features/profile/ui/image_picker.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace kelvara::ui {
class PopupMenuPanel;
class UserAvatar;
} // namespace kelvara::ui

namespace kelvara::profile {

// The 88 px photo of the profile form: the picked picture, else the stored photo, else the
// initials; on hover an action shows over it whose menu replaces ("Update Photo") or
// removes ("Delete") it.
class ProfileAvatarHeader final : public QWidget {
    Q_OBJECT
public:
    ProfileAvatarHeader(ProfileBloc &bloc, ImagePicker pickImage, QWidget *parent = nullptr);
    void showPhoto(const QString &name, const std::optional<QString> &photoAddress,
                   const std::shared_ptr<models::PickedFile> &picked);
    ui::PopupMenuPanel *menu() const { return m_menu; }
    bool showsPickedImage() const { return m_picked != nullptr; }
    ui::UserAvatar *photo() const { return m_avatar; }

protected:
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void showPickedImage(const models::PickedFile &picked);
    void choose(const QString &entry);
    void fadeActionTo(qreal opacity);

    ProfileBloc &m_bloc;
    ImagePicker m_pickImage;
    ui::UserAvatar *m_avatar = nullptr;
    ui::PopupMenuPanel *m_menu;
    QGraphicsOpacityEffect *m_fade;
    QVariantAnimation *m_fadeAnimation;
    QString m_name;
    std::shared_ptr<models::PickedFile> m_picked;
};

} // namespace kelvara::profile
