#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::home {

// At the foot of the home: the owner notice with the version, and the two legal documents.
class AboutBlock final : public QWidget {
    Q_OBJECT
public:
    // Opens a document page: the document's asset and its title.
    using OpenDocument = std::function<void(const QString &asset, const QString &title)>;

    explicit AboutBlock(const OpenDocument &openDocument, QWidget *parent = nullptr);
    // Empty until the start has read the package.
    void setVersion(QString version);
    [[nodiscard]] QString noticeText() const;

private:
    void showNotice();

    QString m_version;
    ui::KitLabel *m_notice;
};

} // namespace kelvara::home
