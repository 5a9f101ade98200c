#include "platform/media/system/x11_capture_sources.h"

#include <QGuiApplication>
#include <QPromise>
#include <QRect>

#include <qcorofuture.h>

#if defined(Q_OS_LINUX)
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

#if defined(Q_OS_LINUX)

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> owned(T *reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QByteArray property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                    xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE)
        return {};
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool viewable(xcb_connection_t *connection, xcb_window_t window)
{
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
           !attributes->override_redirect;
}

// With a window manager: its client list; without one (a bare X server): the root's mapped
// children.
QList<xcb_window_t> topLevelWindows(xcb_connection_t *connection, xcb_window_t root,
                                    xcb_atom_t clientList)
{
    QList<xcb_window_t> windows;
    const QByteArray clients = property(connection, root, clientList, XCB_ATOM_WINDOW);
    if (!clients.isEmpty()) {
        windows.resize(clients.size() / qsizetype(sizeof(xcb_window_t)));
        std::memcpy(windows.data(), clients.constData(), windows.size() * sizeof(xcb_window_t));
        return windows;
    }
    const auto tree =
        owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (viewable(connection, children[i]))
            windows.append(children[i]);
    }
    return windows;
}

// The part of a window that lies on its screen, in the window's coordinates: GetImage refuses
// any rectangle reaching off the screen.
QRect onScreenPart(xcb_connection_t *connection, xcb_window_t window, const xcb_screen_t &screen)
{
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto origin = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, screen.root, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    const QRect onRoot = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height) &
                         QRect(0, 0, screen.width_in_pixels, screen.height_in_pixels);
    return onRoot.translated(-origin->dst_x, -origin->dst_y);
}

} // namespace

struct X11CaptureSources::Display {
    xcb_connection_t *connection = nullptr;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t netName = XCB_ATOM_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;

    ~Display()
    {
        if (connection)
            xcb_disconnect(connection);
    }

    // Connects at the first listing, and again after the server went away.
    bool open()
    {
        if (connection && !xcb_connection_has_error(connection))
            return true;
        if (connection)
            xcb_disconnect(connection);
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return false;
        utf8 = atom(connection, "UTF8_STRING");
        netName = atom(connection, "_NET_WM_NAME");
        clientList = atom(connection, "_NET_CLIENT_LIST");
        return true;
    }

    [[nodiscard]] int bitsPerPixel(uint8_t depth) const
    {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const xcb_format_t *formats = xcb_setup_pixmap_formats(setup);
        for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i) {
            if (formats[i].depth == depth)
                return formats[i].bits_per_pixel;
        }
        return 0;
    }

    // The picture of a drawable's area, scaled into `size`; null when it cannot be read.
    [[nodiscard]] QImage picture(xcb_drawable_t drawable, QRect area, QSize size) const
    {
        if (area.isEmpty())
            return {};
        const auto image = owned(xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(area.x()),
                          int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0U),
            nullptr));
        // 24- and 32-bit true colour only: what every current X server runs with.
        if (!image || bitsPerPixel(image->depth) != 32 ||
            xcb_get_setup(connection)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return {};
        const int length = xcb_get_image_data_length(image.get());
        if (length < area.width() * area.height() * 4)
            return {};
        const QImage frame(xcb_get_image_data(image.get()), area.width(), area.height(),
                           qsizetype(area.width()) * 4, QImage::Format_RGB32);
        // Scaling copies the pixels out of the reply before it is freed.
        return frame.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    [[nodiscard]] QString windowName(xcb_window_t window) const
    {
        QString name = QString::fromUtf8(property(connection, window, netName, utf8));
        if (!name.isEmpty())
            return name;
        return QString::fromLocal8Bit(
            property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
    }

    [[nodiscard]] QList<CaptureSource> list(const QList<CaptureSourceKind> &kinds,
                                            QSize thumbnailSize)
    {
        QList<CaptureSource> sources;
        if (!open())
            return sources;
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int number = 0; roots.rem; ++number, xcb_screen_next(&roots)) {
            const xcb_screen_t &screen = *roots.data;
            if (kinds.contains(CaptureSourceKind::Screen)) {
                CaptureSource source{u"screen:"_s + QString::number(number),
                                     u"Screen "_s + QString::number(number + 1),
                                     CaptureSourceKind::Screen,
                                     {}};
                if (thumbnailSize.isValid())
                    source.thumbnail = picture(
                        screen.root, QRect(0, 0, screen.width_in_pixels, screen.height_in_pixels),
                        thumbnailSize);
                sources.append(source);
            }
            if (!kinds.contains(CaptureSourceKind::Window))
                continue;
            for (const xcb_window_t window : topLevelWindows(connection, screen.root, clientList)) {
                // Unnamed windows are helpers (tool tips, input-method windows), not something to
                // share.
                const QString name = windowName(window);
                if (name.isEmpty())
                    continue;
                CaptureSource source{
                    u"window:"_s + QString::number(window), name, CaptureSourceKind::Window, {}};
                if (thumbnailSize.isValid())
                    source.thumbnail =
                        picture(window, onScreenPart(connection, window, screen), thumbnailSize);
                sources.append(source);
            }
        }
        return sources;
    }
};

bool X11CaptureSources::available()
{
    return QGuiApplication::platformName() == u"xcb"_s;
}

#else

struct X11CaptureSources::Display {
    QList<CaptureSource> list(const QList<CaptureSourceKind> &, QSize) { return {}; }
};

bool X11CaptureSources::available()
{
    return false;
}

#endif

X11CaptureSources::X11CaptureSources(QSize thumbnailSize)
    : m_thumbnailSize(thumbnailSize)
    , m_display(std::make_shared<Display>())
{
    m_thread.setMaxThreadCount(1);
}

X11CaptureSources::~X11CaptureSources()
{
    m_thread.waitForDone();
}

QCoro::Task<QList<CaptureSource>> X11CaptureSources::list(QList<CaptureSourceKind> kinds,
                                                          bool thumbnails)
{
    if (!available())
        co_return {};
    auto promise = std::make_shared<QPromise<QList<CaptureSource>>>();
    QFuture<QList<CaptureSource>> listed = promise->future();
    promise->start();
    const QSize size = thumbnails ? m_thumbnailSize : QSize();
    m_thread.start([promise, display = m_display, kinds = std::move(kinds), size] {
        promise->addResult(display->list(kinds, size));
        promise->finish();
    });
    co_return co_await listed;
}

} // namespace kelvara::platform::media
