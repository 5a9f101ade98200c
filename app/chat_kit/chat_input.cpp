/*
 * Builds the message field with its attach and send buttons and passes what the user does on to
 * the option callbacks. The send button and the Enter key, caught by an event filter on the field,
 * both end in submit, which checks the same conditions for either. Each text change recomputes the
 * send button's visibility and the field's height, so emptying the field after a send also resets
 * both.
 */
#include "chat_kit/chat_input.h"

#include "chat_kit/chat_scope.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/text/formatting_highlighter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

ChatInput::ChatInput(Options options, QWidget *parent)
    : QFrame(parent)
    , m_options(std::move(options))
    , m_field(new QPlainTextEdit(this))
    , m_attach(new ui::SvgIconButton(u"assets/new_icons/size20/ic_clip.svg"_s, 24, {}, this))
    , m_send(new ui::SvgIconButton(u"assets/new_icons/size20/ic_paperplane_to_right.svg"_s, 24, {},
                                   this))
{
    setObjectName(u"chatInput"_s);
    m_field->setObjectName(u"chatInputField"_s);
    m_attach->setObjectName(u"attachButton"_s);
    m_send->setObjectName(u"sendButton"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    row->addWidget(m_field, 1);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setTabChangesFocus(true);
    m_field->viewport()->setAutoFillBackground(false);
    m_field->setStyleSheet(u"QPlainTextEdit { background: transparent; }"_s);
    new ui::FormattingHighlighter(m_field->document());
    m_field->installEventFilter(this);
    m_attach->setOnTap([this] {
        if (m_options.onAttach)
            m_options.onAttach();
    });
    m_send->setOnTap([this] { submit(); });
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        updateSendButton();
        fitHeight();
    });
    const auto &theme = chatThemeOf(parent);
    m_field->setFont(theme.composerTextStyle.font());
    applyTexts();
    // Texts can change while the input lives, so they are applied again on the signal. Without a
    // scope around the parent, the texts applied above stay.
    if (auto *scope = ChatScope::of(parent))
        connect(scope, &ChatScope::textsChanged, this, &ChatInput::applyTexts);
    // No textChanged has fired yet, so the first button state and the one-line height are set by
    // hand.
    updateSendButton();
    fitHeight();
}

void ChatInput::applyTexts()
{
    const auto &texts = chatLocalizationOf(parentWidget());
    m_field->setPlaceholderText(texts.composerHint);
    m_attach->setToolTip(texts.attachHint);
    m_send->setToolTip(texts.sendHint);
    m_send->setAccessibleName(texts.sendHint);
}

void ChatInput::setHasAttachments(bool has)
{
    m_hasAttachments = has;
    updateSendButton();
}

void ChatInput::setSendButtonMode(SendButtonVisibilityMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updateSendButton();
}

void ChatInput::setSendEnabled(bool enabled)
{
    // The flag is kept beside the button's own state because Enter calls submit directly and would
    // pass a disabled button.
    m_sendEnabled = enabled;
    m_send->setEnabled(enabled);
}

bool ChatInput::sendButtonShown() const
{
    // isHidden reads the button's own setting. isVisible would also be false while a parent is not
    // shown yet.
    return !m_send->isHidden();
}

void ChatInput::focusField()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void ChatInput::submit()
{
    if (!m_sendEnabled)
        return;
    const QString text = m_field->toPlainText().trimmed();
    if (text.isEmpty() && !m_hasAttachments)
        return;
    if (m_options.onSend)
        m_options.onSend(models::PartialText{.previewData = {}, .text = text});
    // Runs after the callback and also when no callback is set. The clear fires textChanged, which
    // updates the button and shrinks the field.
    m_field->clear();
}

void ChatInput::updateSendButton()
{
    bool shown = false;
    // Waiting attachments do not count here: with an empty field the button shows only in the
    // always mode, though Enter still sends them.
    switch (m_mode) {
    case SendButtonVisibilityMode::always:
        shown = true;
        break;
    case SendButtonVisibilityMode::editing:
        shown = !m_field->toPlainText().trimmed().isEmpty();
        break;
    case SendButtonVisibilityMode::hidden:
        break;
    }
    m_send->setVisible(shown);
}

void ChatInput::fitHeight()
{
    // One line at first, growing with the text to five lines, then scrolling.
    const QFontMetrics metrics(m_field->font());
    int lines = 0;
    // Counts wrapped lines, not just paragraphs. A block that has no layout lines yet, such as a
    // fresh one, counts as one.
    for (QTextBlock block = m_field->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    // Past five lines the field scrolls.
    m_field->setVerticalScrollBarPolicy(lines > kMaxLines ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
    // Clamped only after the scroll bar choice, which needs the raw count. Blocks of 1, 3 and 2
    // lines give 6: the bar is allowed and the height stops at 5 lines, so a spacing of 20 with
    // margins of 8 makes 108 px.
    lines = std::clamp(lines, 1, kMaxLines);
    const int margins = int(m_field->document()->documentMargin() * 2) +
                        m_field->contentsMargins().top() + m_field->contentsMargins().bottom();
    m_field->setFixedHeight(lines * metrics.lineSpacing() + margins);
}

bool ChatInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (m_options.onFocusChange)
                m_options.onFocusChange(event->type() == QEvent::FocusIn);
            // The border colour depends on the field's focus but is painted by this frame, which
            // would not repaint by itself.
            update();
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The main Enter only: the keypad's Enter and Shift+Enter reach the field.
            const bool mainEnter =
                key->key() == Qt::Key_Return && !(key->modifiers() & Qt::KeypadModifier);
            if (mainEnter && !(key->modifiers() & Qt::ShiftModifier)) {
                // Holding Enter sends once: repeats and the release are swallowed without a
                // submit, so no line break gets into the field.
                if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                    submit();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ChatInput::mousePressEvent(QMouseEvent *event)
{
    focusField();
    QFrame::mousePressEvent(event);
}

void ChatInput::paintEvent(QPaintEvent *)
{
    const auto &theme = chatThemeOf(parentWidget());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    // The half-pixel inset keeps the 1 px border wholly inside the widget.
    surface.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    painter.fillPath(surface, theme.composerFill);
    painter.setPen(QPen(m_field->hasFocus() ? theme.mainColour : theme.secondColour, 1));
    painter.drawPath(surface);
}

} // namespace kelvara::chat_kit
