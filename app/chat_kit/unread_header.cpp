#include "chat_kit/unread_header.h"

#include "ui_kit/controls/kit_label.h"

#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

namespace {
constexpr int kBelow = 24;
}

UnreadHeader::UnreadHeader(const QString &label, Look look, int topMargin, QWidget *parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_topMargin(topMargin)
{
    setObjectName(u"unreadHeader"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, m_topMargin + 8, 20, kBelow + 8);
    auto *text = new ui::KitLabel(
        label, [style = m_look.textStyle](const QWidget *) { return style; },
        [style = m_look.textStyle](const QWidget *w) {
            return style.colorOr(w->palette().text().color());
        },
        this);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

QRect UnreadHeader::bandRect() const
{
    return rect().adjusted(0, m_topMargin, 0, -kBelow);
}

void UnreadHeader::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(bandRect(), m_look.background);
}

} // namespace kelvara::chat_kit
