#include "ui_kit/controls/text_fields.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

namespace {
// Colours are read from the theme of the window the input ends up in, so they are checked
// again at each paint (cheap when unchanged).
void setInputColours(QWidget *input, const QColor &text, const QColor &hint)
{
    // The base too: an input that starts in these very colours must still lose its own
    // background, or it shows as a box of another shade inside the field.
    if (input->palette().color(QPalette::Text) == text &&
        input->palette().color(QPalette::PlaceholderText) == hint &&
        input->palette().color(QPalette::Base) == Qt::transparent)
        return;
    QPalette pal = input->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::PlaceholderText, hint);
    pal.setColor(QPalette::Window, Qt::transparent);
    input->setPalette(pal);
}
// A part's size: its hint, or its fixed size when it gives none.
QSize preferredSize(const QWidget *part)
{
    QSize s = part->sizeHint();
    if (!s.isValid())
        s = part->minimumSize();
    return s.expandedTo(part->minimumSize());
}
} // namespace

AppTextField::AppTextField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    if (multiLine()) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setPlaceholderText(m_options.hint);
        m_multi->setReadOnly(m_options.readOnly);
        m_multi->setTabChangesFocus(true);
        formatEdits(
            m_multi,
            m_options.formatters); // connected first: the handler below reports the kept text
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // The input refuses text beyond the maximum length.
            if (m_options.maxLength && m_multi->toPlainText().size() > *m_options.maxLength) {
                const QSignalBlocker block(m_multi);
                m_multi->setPlainText(m_multi->toPlainText().left(*m_options.maxLength));
                m_multi->moveCursor(QTextCursor::End);
            }
            Q_EMIT textChanged(text());
            update();
        });
    } else {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        m_line->setPlaceholderText(m_options.hint);
        m_line->setReadOnly(m_options.readOnly);
        if (m_options.maxLength)
            m_line->setMaxLength(*m_options.maxLength);
        if (m_options.centred)
            m_line->setAlignment(Qt::AlignCenter);
        formatEdits(m_line, m_options.formatters);
        connect(m_line, &QLineEdit::textChanged, this, [this](const QString &t) {
            Q_EMIT textChanged(t);
            update();
        });
        connect(m_line, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(text()); });
    }
    input()->installEventFilter(this);
    input()->setAttribute(Qt::WA_Hover);
    restyleInput();
}

QWidget *AppTextField::input() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}
QString AppTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}
void AppTextField::setText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

void AppTextField::setErrorText(std::optional<QString> error)
{
    m_options.errorText = std::move(error);
    restyleInput();
    updateGeometry();
    update();
}
void AppTextField::setHelperText(std::optional<QString> helper)
{
    m_options.helperText = std::move(helper);
    updateGeometry();
    update();
}
void AppTextField::setLabel(QString label)
{
    m_options.label = std::move(label);
    updateGeometry();
    update();
}

void AppTextField::setHint(const QString &hint)
{
    m_options.hint = hint;
    if (m_multi)
        m_multi->setPlaceholderText(hint);
    if (m_line)
        m_line->setPlaceholderText(hint);
}

void AppTextField::setEnabledField(bool enabled)
{
    m_options.enabled = enabled;
    input()->setEnabled(enabled);
    restyleInput();
    update();
}
void AppTextField::addTrailing(QWidget *trailing)
{
    trailing->setParent(this);
    m_trailing.push_back(trailing);
    resizeEvent(nullptr);
}
void AppTextField::setPrefix(QWidget *prefix)
{
    delete m_prefix;
    m_prefix = prefix;
    if (m_prefix)
        m_prefix->setParent(this);
    resizeEvent(nullptr);
}

void AppTextField::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    input()->setCursor(m_onTap ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void AppTextField::restyleInput()
{
    const auto &c = appUiColorsOf(this);
    QFont font = appTextStylesOf(this).regular16.font();
    font.setFamilies({u"ALSHaussVF"_s});
    if (input()->font() != font)
        input()->setFont(font);
    setInputColours(input(), m_options.enabled ? c.textPrimary : c.textDisabled,
                    m_options.enabled ? c.textTertiary : c.textDisabled);
}

bool AppTextField::focused() const
{
    return input()->hasFocus();
}

std::pair<QColor, int> AppTextField::outline() const
{
    const auto &c = appUiColorsOf(this);
    if (!m_options.enabled)
        return {Qt::transparent, 0};
    if (m_options.errorText)
        return {c.outlineError, 1};
    if (focused())
        return {c.outlineStrong, m_options.readOnly ? 2 : 1};
    if (m_hovered && !m_options.readOnly)
        return {c.outlineStrong, 1};
    return {Qt::transparent, 0};
}

QColor AppTextField::fillColor() const
{
    const auto &c = appUiColorsOf(this);
    return m_options.enabled ? c.fieldFill : c.disabledFill;
}

QString AppTextField::messageText() const
{
    if (m_options.errorText)
        return *m_options.errorText;
    return m_options.helperText.value_or(QString());
}

QString AppTextField::counterText() const
{
    if (!m_options.showCounter)
        return {};
    return QString::number(text().size()) + u'/' +
           (m_options.maxLength ? QString::number(*m_options.maxLength) : QString());
}

int AppTextField::labelHeight() const
{
    return m_options.label.isEmpty() ? 0 : appTextStylesOf(this).regular16.lineHeight + 8;
}

int AppTextField::boxHeight() const
{
    const int line = appTextStylesOf(this).regular16.lineHeight;
    const int lines = multiLine() ? std::max(m_options.minLines, 1) : 1;
    return lines * line + 2 * m_options.contentPadding;
}

QRect AppTextField::boxRect() const
{
    int trailing = 0;
    for (auto *t : m_trailing)
        trailing += 8 + preferredSize(t).width();
    return {0, labelHeight(), width() - trailing, boxHeight()};
}

QSize AppTextField::sizeHint() const
{
    const bool message =
        !messageText().isEmpty() || m_options.showCounter || m_options.keepMessageLine;
    return {320, labelHeight() + boxHeight() +
                     (message ? appTextStylesOf(this).regular14Tall.lineHeight : 0)};
}

void AppTextField::resizeEvent(QResizeEvent *)
{
    const QRect box = boxRect();
    const int pad = m_options.contentPadding;
    int left = pad;
    auto partSize = [](QWidget *part) { return preferredSize(part).expandedTo(QSize(20, 20)); };
    if (m_prefix) {
        const QSize s = partSize(m_prefix);
        m_prefix->setGeometry(box.left() + 16, box.center().y() - s.height() / 2, s.width(),
                              s.height());
        left = 16 + s.width() + 8;
    }
    if (m_line)
        m_line->setGeometry(box.adjusted(left, pad - 2, -pad, -pad + 2));
    else
        m_multi->setGeometry(box.adjusted(left - 4, pad - 4, -pad + 4, -pad + 4));
    int x = box.right() + 1;
    for (auto *t : m_trailing) {
        x += 8;
        const QSize s = preferredSize(t);
        t->setGeometry(x, box.center().y() - s.height() / 2, s.width(), s.height());
        x += s.width();
    }
}

bool AppTextField::event(QEvent *event)
{
    // The box, padding included, is the hover region.
    if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter) {
        const bool over =
            boxRect().contains(static_cast<QHoverEvent *>(event)->position().toPoint());
        if (over != m_hovered) {
            m_hovered = over;
            update();
        }
    } else if (event->type() == QEvent::HoverLeave && m_hovered) {
        m_hovered = false;
        update();
    }
    return QWidget::event(event);
}

bool AppTextField::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::MouseButtonRelease:
        if (m_onTap && m_options.enabled)
            m_onTap();
        break;
    default:
        break;
    }
    return false;
}

void AppTextField::paintEvent(QPaintEvent *)
{
    restyleInput();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appUiColorsOf(this);
    const auto &t = appTextStylesOf(this);
    if (!m_options.label.isEmpty()) {
        paintText(p, QRectF(0, 0, width(), t.regular16.lineHeight),
                  {m_options.label, t.regular16, c.textPrimary, Qt::AlignLeft, 1});
        if (m_options.required) {
            const qreal w = measureText({m_options.label, t.regular16, {}}, width()).width();
            paintText(p, QRectF(w, 0, 20, t.regular16.lineHeight),
                      {u"*"_s, t.regular16, c.textError, Qt::AlignLeft, 1});
        }
    }
    const QRectF box = QRectF(boxRect());
    const auto [lineColour, lineWidth] = outline();
    QPainterPath shape;
    shape.addRoundedRect(
        box.adjusted(lineWidth / 2.0, lineWidth / 2.0, -lineWidth / 2.0, -lineWidth / 2.0), 16, 16);
    p.fillPath(shape, fillColor());
    if (lineWidth > 0) {
        p.setPen(QPen(lineColour, lineWidth));
        p.drawPath(shape);
    }
    const qreal y = box.bottom();
    const QString message = messageText();
    if (!message.isEmpty())
        paintText(p, QRectF(0, y, width(), t.regular14Tall.lineHeight),
                  {message, t.regular14Tall, m_options.errorText ? c.textError : c.textSecondary,
                   Qt::AlignLeft, 1});
    if (m_options.showCounter)
        paintText(p, QRectF(0, y, box.width(), t.regular16.lineHeight),
                  {counterText(), t.regular16, c.textSecondary, Qt::AlignRight, 1});
}

KitTextField::KitTextField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_line(new QLineEdit(this))
{
    m_line->setPlaceholderText(m_options.hint);
    if (m_options.maxLength)
        m_line->setMaxLength(*m_options.maxLength);
    formatEdits(m_line, m_options.formatters);
    restyle();
}

void KitTextField::setError(std::optional<QString> error)
{
    m_options.error = std::move(error);
    restyle();
    update();
}

void KitTextField::setLabel(QString label)
{
    m_options.label = std::move(label);
    updateGeometry();
    update();
}

void KitTextField::setHint(const QString &hint)
{
    m_options.hint = hint;
    m_line->setPlaceholderText(hint);
}

QColor KitTextField::textColor() const
{
    const auto &c = appColorsOf(this);
    if (m_options.disabled)
        return c.textDisabled;
    if (m_options.error)
        return c.errorRed;
    return c.textPrimary;
}

QColor KitTextField::hintColor() const
{
    const auto &c = appColorsOf(this);
    return m_options.disabled ? c.textDisabled : m_options.error ? c.errorRed : c.textTertiary;
}

QString KitTextField::messageText() const
{
    return m_options.error ? *m_options.error : m_options.note.value_or(QString());
}

void KitTextField::restyle()
{
    m_line->setEnabled(!m_options.disabled);
    if (m_line->font() != brandTextStylesOf(this).brandRegular16.font())
        m_line->setFont(brandTextStylesOf(this).brandRegular16.font());
    setInputColours(m_line, textColor(), hintColor());
    m_line->setFrame(false);
}

QSize KitTextField::sizeHint() const
{
    const auto &b = brandTextStylesOf(this);
    return {320, (m_options.label.isEmpty() ? 0 : b.brandMedium14Spaced.lineHeight) + 48 +
                     (messageText().isEmpty() ? 0 : 4 + b.brandRegular14.lineHeight)};
}

void KitTextField::setLeading(QWidget *leading)
{
    delete m_leading;
    m_leading = leading;
    if (m_leading)
        m_leading->setParent(this);
    resizeEvent(nullptr);
}

void KitTextField::setTrailing(QWidget *trailing)
{
    delete m_trailing;
    m_trailing = trailing;
    if (m_trailing)
        m_trailing->setParent(this);
    resizeEvent(nullptr);
}

void KitTextField::resizeEvent(QResizeEvent *)
{
    const int top =
        m_options.label.isEmpty() ? 0 : brandTextStylesOf(this).brandMedium14Spaced.lineHeight;
    int left = 12, right = 12;
    auto slot = [&](QWidget *part, int x) {
        const QSize s = preferredSize(part);
        const int w = std::max(32, s.width());
        part->setGeometry(x + (w - s.width()) / 2, top + 24 - s.height() / 2, s.width(),
                          s.height());
        return w;
    };
    if (m_leading)
        left = 8 + slot(m_leading, 8) + 8;
    if (m_trailing) {
        const int w = std::max(32, preferredSize(m_trailing).width());
        slot(m_trailing, width() - 8 - w);
        right = w + 8;
    }
    m_line->setGeometry(left, top + 8, width() - left - right, 32);
}

void KitTextField::paintEvent(QPaintEvent *)
{
    restyle();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &c = appColorsOf(this);
    const auto &b = brandTextStylesOf(this);
    int y = 0;
    const QColor normalLabel = m_options.disabled ? c.textDisabled
                               : m_options.error  ? c.errorRed
                                                  : c.textSecondary;
    if (!m_options.label.isEmpty()) {
        paintText(p, QRectF(0, 0, width(), b.brandMedium14Spaced.lineHeight),
                  {m_options.label, b.brandMedium14Spaced, normalLabel, Qt::AlignLeft, 1});
        y += b.brandMedium14Spaced.lineHeight;
    }
    QPainterPath box;
    box.addRoundedRect(QRectF(0.5, y + 0.5, width() - 1, 47), 12, 12);
    p.fillPath(box, c.inputFill);
    if (m_options.error && !m_options.disabled) {
        p.setPen(QPen(c.errorRed, 1));
        p.drawPath(box);
    }
    y += 48;
    if (!messageText().isEmpty()) {
        const QColor colour = m_options.disabled ? c.textDisabled
                              : m_options.error  ? c.errorRed
                                                 : c.textTertiary;
        paintText(p, QRectF(0, y + 4, width(), b.brandRegular14.lineHeight),
                  {messageText(),
                   b.brandRegular14.withItalic(bool(m_options.error) || m_options.noteItalic),
                   colour, Qt::AlignLeft, 1});
    }
}

} // namespace kelvara::ui
