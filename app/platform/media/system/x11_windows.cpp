#include "platform/media/system/x11_windows.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#if defined(Q_OS_LINUX)
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

#if defined(Q_OS_LINUX)

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                    xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// With a window manager: its client list; without one (a bare X server): the
// root's mapped children.
QList<xcb_window_t> topLevelWindows(xcb_connection_t *connection, xcb_window_t root)
{
    QList<xcb_window_t> windows;
    const QByteArray clients =
        property(connection, root, atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (!clients.isEmpty()) {
        const auto *ids = reinterpret_cast<const xcb_window_t *>(clients.constData());
        for (qsizetype i = 0; i < clients.size() / qsizetype(sizeof(xcb_window_t)); ++i)
            windows.append(ids[i]);
        return windows;
    }
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &std::free);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            !attributes->override_redirect)
            windows.append(children[i]);
    }
    return windows;
}

} // namespace

QList<CaptureSource> x11Windows(QSize thumbnailSize)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!connection || !screen)
        return {};
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t netName = atom(connection, "_NET_WM_NAME");
    QList<CaptureSource> sources;
    for (const xcb_window_t window : topLevelWindows(connection, root)) {
        QString name = QString::fromUtf8(property(connection, window, netName, utf8));
        if (name.isEmpty())
            name = QString::fromLocal8Bit(
                property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
        // Unnamed windows are helpers (tool tips, input-method windows), not something to share.
        if (name.isEmpty())
            continue;
        CaptureSource source{
            u"window:"_s + QString::number(window), name, CaptureSourceKind::Window, {}};
        const QPixmap grab = screen->grabWindow(window);
        if (!grab.isNull())
            source.thumbnail =
                grab.scaled(thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
        sources.append(source);
    }
    return sources;
}

#else

QList<CaptureSource> x11Windows(QSize)
{
    return {};
}

#endif

} // namespace kelvara::platform::media
