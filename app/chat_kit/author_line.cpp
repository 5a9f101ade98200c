#include "chat_kit/author_line.h"

#include "ui_kit/controls/kit_label.h"

#include <QHash>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

namespace {
ui::TextStyle nameStyle()
{
    ui::TextStyle style;
    style.size = 12;
    style.weight = 800;
    style.lineHeight = 16; // 1.333
    return style;
}
} // namespace

QString authorFullName(const std::optional<QString> &firstName,
                       const std::optional<QString> &lastName)
{
    const QString full = firstName.value_or(QString()) + u' ' + lastName.value_or(QString());
    return full.trimmed();
}

QColor authorColour(const QString &authorId)
{
    static const std::array<QColor, 10> colours{
        QColor(0xFF6767), QColor(0x66E0DA), QColor(0xF5A2D9), QColor(0xF0C722), QColor(0x6A85E5),
        QColor(0xFD9A6F), QColor(0x92DB6E), QColor(0x73B8E5), QColor(0xFD7590), QColor(0xC78AE5)};
    // Seed 0: the same author keeps the same colour in every run.
    return colours[qHash(authorId, size_t(0)) % colours.size()];
}

AuthorLine::AuthorLine(const QString &authorId, const std::optional<QString> &firstName,
                       const std::optional<QString> &lastName, QWidget *parent)
    : QWidget(parent)
    , m_name(authorFullName(firstName, lastName))
    , m_colour(authorColour(authorId))
{
    setObjectName(u"authorLine"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(0);
    auto *label = new ui::KitLabel(
        m_name, [](const QWidget *) { return nameStyle(); },
        [colour = m_colour](const QWidget *) { return colour; }, this);
    label->setMaxLines(1);
    column->addWidget(label);
    setVisible(!m_name.isEmpty());
}

} // namespace kelvara::chat_kit
