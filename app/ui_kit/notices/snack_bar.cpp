#include "ui_kit/notices/snack_bar.h"

#include "base/time/delay_timer.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {

constexpr int kBottomMargin = 12;
constexpr int kMaxWidth = 600;

// The floating bar: rounded, no border, kept at the window's bottom centre while it resizes.
class SnackBar final : public QLabel {
public:
    SnackBar(const QString &text, QWidget *window)
        : QLabel(text, window)
    {
        setObjectName(u"snackBar"_s);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setContentsMargins(16, 12, 16, 12);
        setFont(appTextStylesOf(this).regular14.font(font()));
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, appUiColorsOf(this).textInverse);
        setPalette(colours);
        window->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return QLabel::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(appUiColorsOf(this).fillInverse);
        painter.drawRoundedRect(rect(), 8, 8);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    void place()
    {
        const QWidget *window = parentWidget();
        const int width = std::min(kMaxWidth, window->width() - 2 * kBottomMargin);
        const int height = heightForWidth(width);
        setGeometry((window->width() - width) / 2, window->height() - kBottomMargin - height, width,
                    height);
        raise();
    }
};

} // namespace

void showSnackBar(QWidget *window, const QString &text, std::chrono::milliseconds duration)
{
    if (!window)
        return;
    for (QWidget *shown :
         window->findChildren<QWidget *>(u"snackBar"_s, Qt::FindDirectChildrenOnly))
        shown->deleteLater();
    auto *bar = new SnackBar(text, window);
    bar->show();
    DelayTimer::singleShot(duration, bar, [bar = QPointer<QWidget>(bar)] {
        if (bar)
            bar->deleteLater();
    });
}

} // namespace kelvara::ui
