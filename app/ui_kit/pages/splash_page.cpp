#include "ui_kit/pages/splash_page.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

SplashPage::SplashPage(QWidget *parent)
    : QWidget(parent)
    , m_veil(new LoadingOverlay(this))
{
    onLanguageChange(this, [this] { update(); });
}

void SplashPage::setVersion(const QString &version)
{
    m_version = version;
    update();
}

QString SplashPage::versionLine() const
{
    if (m_version.isEmpty())
        return {};
    return textsOf<KitTexts>(this).versionPrefix + m_version;
}

void SplashPage::resizeEvent(QResizeEvent *)
{
    m_veil->setGeometry(rect());
}

void SplashPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), appColorsOf(this).backgroundGradient.toQt(rect()));
    const qreal cx = width() / 2.0;
    const auto &theme = textThemeOf(this);
    const TextStyle body = theme.style(10);
    const QColor text = appColorsOf(this).textPrimary;
    // From the bottom up: 32 gap, version, 12, maker logo, 12, caption, 12, logotype, 12.
    qreal y = height() - 32 - body.lineHeight;
    paintText(p, QRectF(0, y, width(), body.lineHeight),
              {versionLine(), body, text, Qt::AlignHCenter});
    y -= 12 + 15;
    paintSvg(p, u"assets/logos/zqLogo.svg"_s, QRectF(cx - 45, y, 90, 15), std::nullopt);
    y -= 12 + body.lineHeight;
    paintText(p, QRectF(0, y, width(), body.lineHeight),
              {textsOf<KitTexts>(this).officialApp, body, text, Qt::AlignHCenter});
    y -= 12 + 25;
    paintSvg(p, u"assets/logos/logotype.svg"_s, QRectF(cx - 85, y, 170, 25), std::nullopt);
    y -= 12;
    // The logo is centred in the slot that takes the rest of the height.
    paintSvg(p, u"assets/logos/logo.svg"_s, QRectF(cx - 60, y / 2 - 45, 120, 90), std::nullopt);
}

} // namespace kelvara::ui

namespace kelvara::ui {

StartRedirectTarget startRedirectTarget(bool signedIn)
{
    if (signedIn)
        return {u"meeting"_s, false};
    return {u"authEnterName"_s, false};
}

void runStartListener(const std::function<void(std::function<void()>)> &setUpBackendClients,
                      std::function<void()> redirect)
{
    if (!setUpBackendClients) {
        redirect();
        return;
    }
    setUpBackendClients(std::move(redirect));
}

} // namespace kelvara::ui
