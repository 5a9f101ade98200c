#include "features/home/ui/about_block.h"

#include "core/texts/texts_table.h"
#include "features/home/domain/home_texts.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::home {
namespace {

ui::TextStyle footStyle(const QWidget *w)
{
    return ui::appTextStylesOf(w).regular12;
}

QColor footColour(const QWidget *w)
{
    return ui::appUiColorsOf(w).textSecondary;
}

// An underlined text that opens its document when clicked.
class DocumentLink final : public QWidget {
public:
    DocumentLink(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }
    void setText(QString text)
    {
        m_text = std::move(text);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(m_text) + 1, footStyle(this).lineHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(footColour(this));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            applyFont();
        QWidget::changeEvent(event);
    }
    void showEvent(QShowEvent *) override { applyFont(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    void applyFont()
    {
        QFont underlined = footStyle(this).font(font());
        underlined.setUnderline(true);
        if (underlined != font())
            setFont(underlined);
    }

    std::function<void()> m_onTap;
    QString m_text;
};

} // namespace

AboutBlock::AboutBlock(const OpenDocument &openDocument, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"aboutBlock"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_notice = new ui::KitLabel({}, footStyle, footColour, this);
    m_notice->setObjectName(u"ownerNotice"_s);
    m_notice->setAlignment(Qt::AlignCenter);
    column->addWidget(m_notice, 0, Qt::AlignHCenter);
    auto *links = new QHBoxLayout;
    links->setSpacing(0);
    auto *terms = new DocumentLink(
        [this, openDocument] {
            openDocument(u"assets/docs/terms_of_use.pdf"_s, textsOf<HomeTexts>(this).termsOfUse);
        },
        this);
    terms->setObjectName(u"termsOfUse"_s);
    localizeText(terms, &DocumentLink::setText, &HomeTexts::termsOfUse);
    auto *privacy = new DocumentLink(
        [this, openDocument] {
            openDocument(u"assets/docs/confidentiality.pdf"_s,
                         textsOf<HomeTexts>(this).confidentiality);
        },
        this);
    privacy->setObjectName(u"privacyPolicy"_s);
    localizeText(privacy, &DocumentLink::setText, &HomeTexts::privacyPolicy);
    links->addWidget(terms);
    links->addWidget(new ui::KitLabel(u" · "_s, footStyle, footColour, this));
    links->addWidget(privacy);
    column->addLayout(links);
    column->setAlignment(links, Qt::AlignHCenter);
    onLanguageChange(this, [this] { showNotice(); });
}

void AboutBlock::setVersion(QString version)
{
    m_version = std::move(version);
    showNotice();
}

QString AboutBlock::noticeText() const
{
    return m_notice->text();
}

void AboutBlock::showNotice()
{
    m_notice->setText(textsOf<HomeTexts>(this).ownerNotice + u' ' + m_version);
}

} // namespace kelvara::home
