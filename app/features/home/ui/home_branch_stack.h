#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace kelvara::home {

// Every branch page stays built, one over the other. Only the current one is shown and takes
// input; a switch fades the page that was shown out over the new one.
class HomeBranchStack final : public QWidget {
    Q_OBJECT
public:
    explicit HomeBranchStack(const std::vector<QWidget *> &pages, QWidget *parent = nullptr);

    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] QWidget *page(int index) const;
    [[nodiscard]] int count() const { return int(m_pages.size()); }
    void setCurrentIndex(int index);
    // The page at index becomes this one; the old page goes.
    void replacePage(int index, QWidget *page);
    // The fading picture of the page left, while the fade runs.
    [[nodiscard]] QWidget *fadingPicture() const;
    void finishFade();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void startFade(QWidget *left);

    std::vector<QWidget *> m_pages;
    int m_current = 0;
    QPointer<QWidget> m_picture;
    QPointer<QVariantAnimation> m_fade;
};

} // namespace kelvara::home
