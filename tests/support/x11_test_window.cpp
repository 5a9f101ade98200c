/*
 * Puts a plain coloured window on the X display by talking to the server directly through xcb. The
 * constructor creates, titles and maps the window, then waits for its exposure. xcb only queues
 * requests, so setColour and close end with a round trip: the server has handled the change before
 * they return, and other connections can see it.
 */
#include "support/x11_test_window.h"

#include <xcb/xcb.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

uint32_t pixelOf(QColor colour)
{
    // 24-bit true colour, as Xvfb runs.
    return uint32_t(colour.rgb()) & 0xffffffU;
}

void setTitle(xcb_connection_t *connection, xcb_window_t window, const QByteArray &title)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, uint32_t(title.size()), title.constData());
}

} // namespace

X11TestWindow::X11TestWindow(const QString &title, QColor colour, QRect geometry)
    : m_connection(xcb_connect(nullptr, nullptr))
{
    // m_window is still 0 here, so isOpen stays false and both setColour and close return at once.
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // xcb reads these values in ascending order of their mask bits, so the background pixel must
    // come before the event mask.
    const uint32_t values[] = {pixelOf(colour), XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root,
                      int16_t(geometry.x()), int16_t(geometry.y()), uint16_t(geometry.width()),
                      uint16_t(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    setTitle(m_connection, m_window, title.toLatin1());
    xcb_map_window(m_connection, m_window);
    xcb_flush(m_connection);
    // Shown once the server has exposed it: its pixels are there to be read.
    while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
        // The top bit only tells that another client sent the event, so it is masked off before
        // the comparison.
        const bool exposed = (event->response_type & 0x7f) == XCB_EXPOSE;
        std::free(event);
        if (exposed)
            break;
    }
}

X11TestWindow::~X11TestWindow()
{
    close();
    xcb_disconnect(m_connection);
}

QString X11TestWindow::sourceId() const
{
    return u"window:"_s + QString::number(m_window);
}

void X11TestWindow::setColour(QColor colour)
{
    if (!isOpen())
        return;
    const uint32_t pixel = pixelOf(colour);
    xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXEL, &pixel);
    // A new background pixel repaints nothing by itself; a clear with zero width and height covers
    // the whole window.
    xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
    // A round trip: the new colour is on screen when this returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11TestWindow::close()
{
    if (!isOpen())
        return;
    xcb_destroy_window(m_connection, m_window);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    m_window = 0;
}

} // namespace kelvara::testing
