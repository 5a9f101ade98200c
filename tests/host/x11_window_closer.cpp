#include "x11_window_closer.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}
} // namespace

X11WindowCloser::X11WindowCloser()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

X11WindowCloser::~X11WindowCloser()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::optional<xcb_window_t> X11WindowCloser::shownWindowOf(qint64 pid) const
{
    const auto tree =
        reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (pidOf(children[i]) == static_cast<quint32>(pid) && isMapped(children[i]))
            return children[i];
    }
    return std::nullopt;
}

void X11WindowCloser::close(xcb_window_t window) const
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

xcb_atom_t X11WindowCloser::atom(const char *name) const
{
    const auto found = reply(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return found ? found->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<quint32> X11WindowCloser::pidOf(xcb_window_t window) const
{
    const auto property = reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!property || xcb_get_property_value_length(property.get()) != 4)
        return std::nullopt;
    return *static_cast<const quint32 *>(xcb_get_property_value(property.get()));
}

bool X11WindowCloser::isMapped(xcb_window_t window) const
{
    const auto attributes = reply(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}
