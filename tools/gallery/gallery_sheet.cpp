#include "gallery_sheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::gallery {

void GallerySheet::shoot(QWidget &widget, const QString &control, const QString &theme,
                         const QString &state)
{
    // Sized by its contents, not by the default adjustment (capped at 2/3 of the screen);
    // wrapping texts get their height for the width they are given.
    if (!widget.isVisible()) {
        QSize size = widget.testAttribute(Qt::WA_Resized) ? widget.size() : widget.sizeHint();
        size = size.expandedTo(widget.minimumSize()).boundedTo(widget.maximumSize());
        if (widget.layout() && widget.layout()->hasHeightForWidth())
            size.setHeight(widget.layout()->totalHeightForWidth(size.width()));
        widget.resize(size);
    }
    if (!widget.isVisible())
        widget.show();
    QCoreApplication::processEvents();
    const QString file = control + u'-' + theme + u'-' + state + u".png"_s;
    const bool saved = widget.grab().save(m_out.filePath(file));
    if (!saved)
        qWarning("Could not write %s", qUtf8Printable(file));
    m_entries.append(QJsonObject{{u"control"_s, control},
                                 {u"theme"_s, theme},
                                 {u"state"_s, state},
                                 {u"file"_s, file},
                                 {u"width"_s, widget.width()},
                                 {u"height"_s, widget.height()}});
}

bool GallerySheet::writeManifest() const
{
    QFile f(m_out.filePath(u"manifest.json"_s));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(QJsonDocument(QJsonObject{{u"pictures"_s, m_entries}}).toJson()) > 0;
}

void advance(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace kelvara::gallery
