#pragma once

#include "base/state/state_holder.h"
#include "core/calls/request_status.h"
#include "features/auth/data/confirmation_code.h"
#include "features/auth/domain/sign_in_use_cases.h"

#include <QByteArray>

#include <optional>
#include <variant>

namespace kelvara::auth {

// The captcha step: the picture, and the code request repeated with the answer.
struct ZqAuthCaptchaState {
    QByteArray captchaImgBytes;
    RequestStatus requestCodeStatus = RequestInitial{};
    QString phone;
    std::optional<ConfirmationCodeEntity> confirmationCodeEntity;
};
KELVARA_FIELDS(ZqAuthCaptchaState, captchaImgBytes, requestCodeStatus, phone,
               confirmationCodeEntity);
KELVARA_SECRETS(ZqAuthCaptchaState, phone);

namespace zq_captcha_event {
struct Started {
    QString captcha;
    QString phone;
};
KELVARA_CASE(Started, "ZqAuthCaptchaEvent", "started", captcha, phone);
KELVARA_SECRETS(Started, phone);
struct SubmitCaptcha {
    QString captchaCode;
};
KELVARA_CASE(SubmitCaptcha, "ZqAuthCaptchaEvent", "submitCaptcha", captchaCode);
struct RefreshCaptcha {};
KELVARA_CASE(RefreshCaptcha, "ZqAuthCaptchaEvent", "refreshCaptcha");
} // namespace zq_captcha_event

using ZqAuthCaptchaEvent = std::variant<zq_captcha_event::Started, zq_captcha_event::SubmitCaptcha,
                                        zq_captcha_event::RefreshCaptcha>;

struct ShowWaitingToResendSendError {
    Failure failure;
};
KELVARA_CASE(ShowWaitingToResendSendError, "ZqAuthCaptchaEffect", "showWaitingToResendSendError",
             failure);
using ZqAuthCaptchaEffect = ShowWaitingToResendSendError;

// The image bytes of a captcha text: the Base64 after the last comma (a data URL), or the whole
// text.
QByteArray captchaImageBytes(const QString &captcha);

class ZqAuthCaptchaBloc final
    : public StateHolder<ZqAuthCaptchaState, ZqAuthCaptchaEvent, ZqAuthCaptchaEffect> {
public:
    explicit ZqAuthCaptchaBloc(RequestConfirmationCodeUseCase requestCode);

private:
    QCoro::Task<> request(std::optional<QString> answer, Emitter emit);

    RequestConfirmationCodeUseCase m_requestCode;
};

} // namespace kelvara::auth
