#include "ui_kit/pages/placeholder_page.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

PlaceholderPage::PlaceholderPage(std::function<void()> back, QWidget *parent)
    : QWidget(parent)
    , m_goBack(std::move(back))
    , m_title(new QLabel(this))
    , m_body(new QLabel(this))
    , m_back(new KitButton(KitButtonKind::secondary, {}, KitButtonScale::middle, this))
{
    setObjectName(u"placeholderPage"_s);
    setFocusPolicy(Qt::StrongFocus);
    m_title->setObjectName(u"placeholderTitle"_s);
    m_body->setObjectName(u"placeholderBody"_s);
    m_back->setObjectName(u"placeholderBack"_s);
    for (QLabel *label : {m_title, m_body}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
    }
    m_title->setFont(appTextStylesOf(this).medium24.font(font()));
    m_body->setFont(appTextStylesOf(this).regular16.font(font()));
    m_back->setOnTap([this] {
        if (m_goBack)
            m_goBack();
    });
    // Alt+Left goes back from anywhere on the page, like a browser's Back.
    auto *altLeft = new QAction(this);
    altLeft->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    altLeft->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(altLeft, &QAction::triggered, this, [this] {
        if (m_goBack)
            m_goBack();
    });
    addAction(altLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addSpacing(8);
    layout->addWidget(m_body);
    layout->addSpacing(24);
    layout->addWidget(m_back, 0, Qt::AlignHCenter);
    layout->addStretch();
    m_back->setVisible(bool(m_goBack));
    refreshTexts();
}

void PlaceholderPage::setBack(std::function<void()> back)
{
    m_goBack = std::move(back);
    m_back->setVisible(bool(m_goBack));
}

QString PlaceholderPage::message() const
{
    return m_title->text();
}

// The language is the window's, known once the page is in it.
void PlaceholderPage::showEvent(QShowEvent *event)
{
    refreshTexts();
    if (!focusWidget() && m_goBack)
        m_back->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void PlaceholderPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        refreshTexts();
    QWidget::changeEvent(event);
}

void PlaceholderPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_goBack) {
        m_goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlaceholderPage::setCardLook(bool card)
{
    m_card = card;
    update();
}

void PlaceholderPage::paintEvent(QPaintEvent *)
{
    if (!m_card)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(appUiColorsOf(this).cardBackground);
    painter.drawRoundedRect(rect(), 24, 24);
}

void PlaceholderPage::refreshTexts()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, appUiColorsOf(this).textPrimary);
    m_title->setPalette(colours);
    colours.setColor(QPalette::WindowText, appUiColorsOf(this).textSecondary);
    m_body->setPalette(colours);
    m_title->setText(textsOf<KitTexts>(this).notReadyTitle);
    m_body->setText(textsOf<KitTexts>(this).notReadyBody);
    m_back->setLabel(textsOf<KitTexts>(this).back);
}

} // namespace kelvara::ui
