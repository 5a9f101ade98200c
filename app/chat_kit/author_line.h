#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace kelvara::chat_kit {

// "First Last" trimmed; a missing part counts as empty.
QString authorFullName(const std::optional<QString> &firstName,
                       const std::optional<QString> &lastName);

// One of ten fixed colours, stable for an author identifier across runs.
QColor authorColour(const QString &authorId);

// The author's name above a message: one line in the author's colour, 6 px below it;
// hidden (taking no space) when the name is empty.
class AuthorLine final : public QWidget {
    Q_OBJECT
public:
    AuthorLine(const QString &authorId, const std::optional<QString> &firstName,
               const std::optional<QString> &lastName, QWidget *parent = nullptr);
    QString name() const { return m_name; }
    QColor colour() const { return m_colour; }

private:
    QString m_name;
    QColor m_colour;
};

} // namespace kelvara::chat_kit
