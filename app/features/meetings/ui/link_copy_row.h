#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::meetings {

// A link with its name: the label in a 188 px column, the copy glyph, the link cut with an
// ellipsis. Tapping the glyph runs copy.
class LinkCopyRow final : public QWidget {
    Q_OBJECT
public:
    LinkCopyRow(const QString &label, const QString &link, std::function<void()> copy,
                QWidget *parent = nullptr);
};

} // namespace kelvara::meetings
