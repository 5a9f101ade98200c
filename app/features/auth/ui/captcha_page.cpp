#include "features/auth/ui/captcha_page.h"

#include "base/failures/failure.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/ui/phone_entry_page.h"
#include "features/auth/ui/sign_in_frame.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/keyboard/form_keys.h"
#include "ui_kit/pages/backgrounds.h"

#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
// A captcha is a small picture; anything larger is refused rather than decoded.
QImage decodeCaptcha(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (!reader.canRead() || reader.size().width() > 4096 || reader.size().height() > 4096)
        return {};
    return reader.read();
}
} // namespace

CaptchaPicture::CaptchaPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"captchaPicture"_s);
    setFixedHeight(kBox.height());
}

void CaptchaPicture::setBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    m_image = decodeCaptcha(bytes);
    update();
}

QRect CaptchaPicture::pictureRect() const
{
    if (m_image.isNull())
        return {};
    const QSize fitted = m_image.size().scaled(kBox, Qt::KeepAspectRatio);
    return {(width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
            fitted.height()};
}

void CaptchaPicture::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_image);
}

CaptchaPage::CaptchaPage(ZqAuthCaptchaBloc &bloc, std::function<void()> back, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_picture(new CaptchaPicture)
    , m_answer(nullptr)
    , m_confirm(
          localizeText(new ui::KitButton(ui::KitButtonKind::accent, {}, ui::KitButtonScale::large),
                       &ui::KitButton::setLabel, &AuthTexts::confirm))
{
    setObjectName(u"captchaPage"_s);
    auto *step = localizeText(new AuthStepPage({}, std::move(back), this), &AuthStepPage::setTitle,
                              &AuthTexts::areYouARobot);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(step);
    QVBoxLayout *content = step->content();
    content->addWidget(m_picture);
    content->addSpacing(20);
    auto *refresh = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                                        ui::PriorityButtonStyle::secondary, this),
                                 &ui::PriorityButton::setLabel, &AuthTexts::refreshCaptcha);
    refresh->setObjectName(u"refresh"_s);
    refresh->setIconAsset(u"assets/new_icons/size20/ic_arrow_2_circle_path_left.svg"_s);
    content->addWidget(refresh, 0, Qt::AlignHCenter);
    content->addSpacing(40);
    auto *field = localizeText(new ui::KitTextField({}, this), &ui::KitTextField::setLabel,
                               &AuthTexts::enterCaptchaCode);
    field->setObjectName(u"answerField"_s);
    m_answer = field->input();
    m_answer->setObjectName(u"answer"_s);
    content->addWidget(field);
    content->addSpacing(40);
    m_confirm->setObjectName(u"confirm"_s);
    m_confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // as wide as the card
    content->addWidget(m_confirm);

    refresh->setOnTap([this] {
        m_bloc.add(zq_captcha_event::RefreshCaptcha{});
        m_answer->clear();
    });
    connect(m_answer, &QLineEdit::textChanged, this, [this] { render(m_bloc.state()); });
    m_bloc.watch(this, [this](const ZqAuthCaptchaState &state) { render(state); });
    m_bloc.effects(this, [this](const ZqAuthCaptchaEffect &wait) {
        const auto *seconds = wait.failure.as<TooManyRequestsFailure>();
        Q_EMIT retryLater(retryLaterText(seconds ? seconds->seconds : 0, languageOf(this)));
    });
    ui::focusWhenShown(m_answer);
    ui::setDefaultButton(this, m_confirm);
}

void CaptchaPage::render(const ZqAuthCaptchaState &state)
{
    m_picture->setBytes(state.captchaImgBytes);
    if (!m_handedOn && isSucceeded(state.requestCodeStatus) && state.confirmationCodeEntity) {
        m_handedOn = true;
        Q_EMIT codeSent(*state.confirmationCodeEntity);
    }
    const bool canSubmit = !isLoading(state.requestCodeStatus) && !m_answer->text().isEmpty();
    m_confirm->setOnTap(canSubmit ? std::function<void()>([this] {
        m_bloc.add(zq_captcha_event::SubmitCaptcha{m_answer->text()});
        m_answer->clear();
    })
                                  : nullptr);
}

} // namespace kelvara::auth
