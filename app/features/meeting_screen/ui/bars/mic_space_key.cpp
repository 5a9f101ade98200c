/*
 * Watches key events across the whole application and turns a plain Space in the owner's window
 * into a call of `released`. Events that fail a condition go on untouched.
 */
#include "features/meeting_screen/ui/bars/mic_space_key.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kelvara::room {
namespace {

bool typingInto(const QWidget *focus)
{
    if (!focus)
        return false;
    // These count as typing even when read-only; a QTextEdit only while it can be edited.
    if (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus) ||
        qobject_cast<const QPlainTextEdit *>(focus))
        return true;
    const auto *text = qobject_cast<const QTextEdit *>(focus);
    return text && !text->isReadOnly();
}

} // namespace

MicSpaceKey::MicSpaceKey(QWidget *owner, std::function<bool()> applies,
                         std::function<void()> released)
    : QObject(owner)
    , m_owner(owner)
    , m_applies(std::move(applies))
    , m_released(std::move(released))
{
    qApp->installEventFilter(this);
}

bool MicSpaceKey::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto *target = qobject_cast<const QWidget *>(watched);
    // Qt also passes a key through the window object, which is no QWidget; skipping it keeps one
    // release to one call. `applies` is asked last, after the cheaper checks.
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || !target || !m_owner ||
        target->window() != m_owner->window() || typingInto(QApplication::focusWidget()) ||
        !m_applies())
        return false;
    if (type == QEvent::KeyRelease && !key->isAutoRepeat())
        m_released();
    // Presses and repeats are swallowed as well.
    return true;
}

} // namespace kelvara::room
