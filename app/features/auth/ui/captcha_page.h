#pragma once

#include "features/auth/state/zq_auth_captcha_bloc.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace kelvara::ui {
class KitButton;
} // namespace kelvara::ui

namespace kelvara::auth {

// The captcha picture scaled into 424 x 123 keeping its proportions, centred.
class CaptchaPicture final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kBox{424, 123};
    explicit CaptchaPicture(QWidget *parent = nullptr);
    void setBytes(const QByteArray &bytes);
    // Where the picture is drawn inside the box.
    [[nodiscard]] QRect pictureRect() const;
    QSize sizeHint() const override { return kBox; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QByteArray m_bytes;
    QImage m_image;
};

// The captcha step: the picture, "Refresh", the answer and "Confirm". A code sent after
// the right answer moves on to the code step.
class CaptchaPage final : public QWidget {
    Q_OBJECT
public:
    CaptchaPage(ZqAuthCaptchaBloc &bloc, std::function<void()> back = {},
                QWidget *parent = nullptr);

Q_SIGNALS:
    void codeSent(const kelvara::auth::ConfirmationCodeEntity &entity);
    void retryLater(const QString &text);

private:
    void render(const ZqAuthCaptchaState &state);

    ZqAuthCaptchaBloc &m_bloc;
    CaptchaPicture *m_picture;
    QLineEdit *m_answer;
    ui::KitButton *m_confirm;
    bool m_handedOn = false;
};

} // namespace kelvara::auth
