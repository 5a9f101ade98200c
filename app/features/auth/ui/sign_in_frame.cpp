#include "features/auth/ui/sign_in_frame.h"

#include "core/texts/texts_table.h"
#include "features/auth/domain/auth_texts.h"
#include "features/auth/domain/display_name_rules.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
constexpr int kTopBarHeight = 92;
constexpr int kLogoInset = 32;
constexpr int kCornerButton = 32;
constexpr auto kPrivacyLink = "privacy";
constexpr auto kTermsLink = "terms";
} // namespace

QWidget *makeSignInTopBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(u"signInTopBar"_s);
    bar->setFixedHeight(kTopBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(kLogoInset, 0, kLogoInset, 0);
    row->addWidget(new ui::ProductLogo(bar), 0, Qt::AlignVCenter);
    row->addStretch();
    return bar;
}

AuthCard::AuthCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"authCard"_s);
    setFixedWidth(kWidth);
}

void AuthCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::appUiColorsOf(this).cardBackground);
    painter.drawRoundedRect(rect(), 32, 32);
}

SignInScreen::SignInScreen(QWidget *parent)
    : QWidget(parent)
    , m_card(new AuthCard)
    , m_column(new QVBoxLayout(m_card))
{
    auto *background = new ui::AppBackground(true, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);
    auto *page = new QVBoxLayout(background);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(makeSignInTopBar(background));
    // Below the bar the card scrolls when the window is lower than the card.
    auto *scroll = new QScrollArea(background);
    scroll->setObjectName(u"signInScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->viewport()->setAutoFillBackground(false);
    auto *area = new QWidget;
    m_area = area;
    auto *centred = new QVBoxLayout(area);
    centred->setContentsMargins(0, 0, 0, 24);
    centred->setSpacing(0);
    // The card sits a little above the middle of the space left (1 : 1.8).
    centred->addStretch(10);
    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(m_card);
    centre->addStretch();
    centred->addLayout(centre);
    centred->addStretch(18);
    scroll->setWidget(area);
    area->setAutoFillBackground(false); // the background picture shows through
    page->addWidget(scroll, 1);
    m_column->setContentsMargins(40, 32, 40, 40);
    m_column->setSpacing(0);
}

void SignInScreen::showEvent(QShowEvent *event)
{
    // The steps fill the card after it was placed in the scrolled area, which would learn
    // its new size only from a posted event: the card is laid out before it is seen.
    m_card->updateGeometry();
    m_area->layout()->activate();
    QWidget::showEvent(event);
}

AuthStepPage::AuthStepPage(const QString &title, std::function<void()> back, QWidget *parent)
    : QWidget(parent)
    , m_content(new QVBoxLayout)
    , m_title(nullptr)
{
    auto *screen = new SignInScreen(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(screen);
    QVBoxLayout *column = screen->column();
    // The title keeps clear of the corner cross on both sides, so it stays centred.
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kCornerButton, 0, kCornerButton, 0);
    m_title = makeCardTitle(title, screen->card());
    titleRow->addWidget(m_title);
    column->addLayout(titleRow);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    column->addLayout(m_content);
    column->addSpacing(16);
    auto *backButton =
        localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                            ui::PriorityButtonStyle::primaryInvert, screen->card()),
                     &ui::PriorityButton::setLabel, &AuthTexts::back);
    backButton->setObjectName(u"back"_s);
    backButton->setButtonWidth(-1);
    backButton->setOnTap(back);
    column->addWidget(backButton);

    auto *close = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, std::nullopt,
                                        screen->card());
    close->setObjectName(u"close"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    close->setOnTap(std::move(back));
    close->setFixedSize(kCornerButton, kCornerButton);
    close->move(AuthCard::kWidth - kCornerButton - kCornerButton, kCornerButton);
    close->raise();
}

void AuthStepPage::setTitle(const QString &title)
{
    m_title->setText(title);
}

PolicyConsentRow::PolicyConsentRow(bool checked, std::function<void()> onToggle,
                                   OpenDocument openDocument, QWidget *parent)
    : QWidget(parent)
    , m_checked(checked)
    , m_onToggle(std::move(onToggle))
{
    setObjectName(u"policyConsent"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    rebuildBox();
    const auto primary = [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; };
    auto *text =
        new ui::RunsText({},
                         {[](const QWidget *w) { return ui::appTextStylesOf(w).regular18; },
                          primary, primary, primary, false, 0, primary},
                         this);
    text->setObjectName(u"policyText"_s);
    onLanguageChange(text, [text] {
        const AuthTexts &texts = textsOf<AuthTexts>(text);
        text->setRuns({
            {texts.policyAgreeWith},
            {texts.policyAgreeDataPolicy, false, QString::fromLatin1(kPrivacyLink)},
            {texts.policyAgreeAndAccept},
            {texts.policyAgreeUserAgreement, false, QString::fromLatin1(kTermsLink)},
        });
    });
    // The document titles follow the language of the moment of the click.
    text->setOnLink([text, openDocument = std::move(openDocument)](const QString &link) {
        if (!openDocument)
            return;
        if (link == QLatin1StringView(kPrivacyLink))
            openDocument(u"assets/docs/confidentiality.pdf"_s,
                         textsOf<AuthTexts>(text).dataPolicyTitle);
        else if (link == QLatin1StringView(kTermsLink))
            openDocument(u"assets/docs/terms_of_use.pdf"_s,
                         textsOf<AuthTexts>(text).termsOfUseTitle);
    });
    row->addWidget(text, 1, Qt::AlignTop);
}

void PolicyConsentRow::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    rebuildBox();
}

void PolicyConsentRow::rebuildBox()
{
    // The kit check box shows the value it was made with, so a new value is a new box.
    auto *row = static_cast<QHBoxLayout *>(layout());
    const bool hadFocus = m_box && m_box->hasFocus();
    if (m_box) {
        row->removeWidget(m_box);
        m_box->hide();
        m_box->deleteLater(); // it may be the box whose click brought us here
    }
    m_box = new ui::LabeledCheckbox(m_checked, QString(), this);
    m_box->setObjectName(u"consent"_s);
    m_box->setOnChanged([this](bool) {
        if (m_onToggle)
            m_onToggle();
    });
    row->insertWidget(0, m_box, 0, Qt::AlignTop);
    m_box->show();
    if (hadFocus)
        m_box->setFocus();
}

void guardNameInput(QLineEdit *input)
{
    QObject::connect(input, &QLineEdit::textEdited, input, [input](const QString &typed) {
        const QString kept = filterNameInput(typed);
        if (kept != typed) {
            const int cursor = input->cursorPosition() - int(typed.size() - kept.size());
            input->setText(kept);
            input->setCursorPosition(std::max(0, cursor));
        }
    });
}

ui::KitLabel *makeCardTitle(const QString &text, QWidget *parent)
{
    auto *title = new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    title->setObjectName(u"title"_s);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return title;
}

ui::KitLabel *makeSecondaryText(const QString &text, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new ui::KitLabel(
        text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace kelvara::auth
