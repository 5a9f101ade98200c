#pragma once

#include <QAbstractButton>
#include <QUrl>

class QVariantAnimation;

namespace kelvara::meetings {

// A transparent area over a link of a document page; pressed or hovered it is tinted.
class DocumentLinkArea final : public QAbstractButton {
    Q_OBJECT
public:
    DocumentLinkArea(QUrl target, QWidget *parent);
    [[nodiscard]] const QUrl &target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fadeTo(double opacity);

    QUrl m_target;
    QVariantAnimation *m_ink;
};

} // namespace kelvara::meetings
