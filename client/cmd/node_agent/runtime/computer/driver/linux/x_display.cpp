/*
 * Wraps one X connection: finds windows and their owning processes, reads window pixels and sends
 * input through XTest. frontWindow and windowAt go through the windows front to back, so their
 * first match is the topmost one. When the connection breaks, markLost sets lost_; later window
 * queries, grabs and input calls then answer with their failure value without touching Xlib.
 * Failed requests raise nothing, so callers have to go by return values.
 */
#include "runtime/computer/driver/linux/x_display.h"

#include <mutex>
#include <optional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace computer::linux_desktop {
namespace {

// Windows vanish between two requests all the time; Xlib's default handler would end the
// process for that. Failed requests show as failed return values instead.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Xlib's own handler for a lost connection prints to standard error, which the driver keeps
// silent. Whether the process ends is the exit handler's choice, set per display.
int ignoreIOError(Display*)
{
    return 0;
}

// Xlib keeps these handlers per process, not per display, so one installation serves every
// XDisplay and also affects other Xlib use in the process.
void installErrorHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        XSetErrorHandler(&ignoreXError);
        XSetIOErrorHandler(&ignoreIOError);
    });
}

// Returns Xlib's memory on every way out of a function. The pointer may be null, as for the child
// list of a window without children.
struct XFreeOnExit {
    void* data;
    ~XFreeOnExit()
    {
        if (data)
            XFree(data);
    }
};

std::optional<unsigned long> cardinalProperty(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
        != Success)
        return std::nullopt;
    XFreeOnExit guard{data};
    // Success also covers a property that is absent or of another type; the format and count tell
    // those cases apart.
    if (!data || format != 32 || count != 1)
        return std::nullopt;
    // Xlib delivers format 32 items as longs, which take 8 bytes each on 64-bit Linux, so reading
    // a uint32_t array here would be wrong.
    return *reinterpret_cast<unsigned long*>(data);
}

std::optional<WindowBounds> rootBounds(Display* display, Window window, XWindowAttributes& attributes)
{
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translating 0,0 gives the origin inside the window's border, the one that width, height and
    // XGetImage refer to. The x and y in the attributes are relative to the parent instead.
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return WindowBounds{double(x), double(y), double(attributes.width), double(attributes.height)};
}

} // namespace

std::unique_ptr<XDisplay> XDisplay::open()
{
    installErrorHandlers();
    // A null name makes Xlib take the display from the DISPLAY environment variable.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<XDisplay>(new XDisplay(display));
}

XDisplay::XDisplay(Display* display) : display_(display)
{
    // Instead of exit(1) on a lost connection: the session answers "gone" and still closes in order.
    XSetIOErrorExitHandler(display_, &XDisplay::markLost, this);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Only the yes or no is kept; the event, error and version numbers are outputs the call
    // insists on.
    hasXTest_ = XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XDisplay::~XDisplay()
{
    XCloseDisplay(display_);
}

// Runs inside whichever Xlib call notices the loss. That call still returns to its caller, which
// is why code here checks lost() after requests as well as before them.
void XDisplay::markLost(Display*, void* self)
{
    static_cast<XDisplay*>(self)->lost_ = true;
}

pid_t XDisplay::windowPid(WindowId window)
{
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    if (std::optional<unsigned long> pid = cardinalProperty(display_, window, pidAtom))
        return static_cast<pid_t>(*pid);
    // A window manager's frame carries no owner; the client window inside it does.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count))
        return -1;
    XFreeOnExit guard{children};
    // Looks one level down only, and the first child that carries the property decides. With none,
    // the owner is unknown and the result is -1.
    for (unsigned int i = 0; i < count; ++i)
        if (std::optional<unsigned long> pid = cardinalProperty(display_, children[i], pidAtom))
            return static_cast<pid_t>(*pid);
    return -1;
}

// A failed query gives an empty list, which callers treat like a display without windows.
std::vector<WindowId> XDisplay::topLevelsFrontToBack()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return {};
    XFreeOnExit guard{children};
    // The server lists children bottom to top.
    std::vector<WindowId> windows(children, children + count);
    return {windows.rbegin(), windows.rend()};
}

WindowId XDisplay::frontWindow(pid_t pid, WindowBounds& bounds)
{
    if (lost())
        return 0;
    for (WindowId window : topLevelsFrontToBack()) {
        XWindowAttributes attributes{};
        std::optional<WindowBounds> found = rootBounds(display_, window, attributes);
        // Override-redirect windows bypass the window manager, as menus and tooltips do, so they
        // do not count as the application's front window. A window that vanished since the listing
        // has no bounds and is skipped as well.
        if (!found || attributes.map_state != IsViewable || attributes.override_redirect
            || attributes.c_class != InputOutput || found->width <= 0 || found->height <= 0)
            continue;
        if (windowPid(window) == pid) {
            // Written only on a match; when 0 is returned, the caller's bounds are untouched.
            bounds = *found;
            return window;
        }
    }
    return 0;
}

pid_t XDisplay::focusedProcess()
{
    if (lost())
        return -1;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    const Window rootWindow = DefaultRootWindow(display_);
    // These two values are focus modes, not windows, so there is nothing to climb from.
    if (focus == None || focus == PointerRoot)
        return -1;
    // Climb to the top-level window below the root.
    for (int depth = 0; depth < 64; ++depth) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, focus, &root, &parent, &children, &count))
            return -1;
        XFree(children);
        // A parent of 0 means the focus is on a root window itself.
        if (parent == rootWindow || parent == 0)
            return windowPid(focus);
        focus = parent;
    }
    return -1;
}

// Keeps override-redirect windows, unlike frontWindow, because an open menu above the target would
// be the one to get the click.
WindowId XDisplay::windowAt(double x, double y)
{
    if (lost())
        return 0;
    const Atom opacity = XInternAtom(display_, "_NET_WM_WINDOW_OPACITY", False);
    for (WindowId window : topLevelsFrontToBack()) {
        XWindowAttributes attributes{};
        std::optional<WindowBounds> b = rootBounds(display_, window, attributes);
        if (!b || attributes.map_state != IsViewable || attributes.c_class != InputOutput)
            continue;
        // Left and top edges belong to the window, right and bottom ones do not: at x 100 with
        // width 50 it covers 100 up to but not including 150.
        if (x < b->x || y < b->y || x >= b->x + b->width || y >= b->y + b->height)
            continue;
        // Only an opacity of exactly 0 is looked through; a window without the property counts as
        // covering.
        if (std::optional<unsigned long> alpha = cardinalProperty(display_, window, opacity); alpha && *alpha == 0)
            continue;
        return window;
    }
    return 0;
}

// Answers true whenever the state cannot be read, so that the gate holds input back in doubt.
bool XDisplay::userInputHeld(uint32_t ownButtons)
{
    if (lost())
        return true;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return true;
    // There is no mask of own modifiers to subtract, since each pointer step lifts its modifiers
    // before it ends.
    if (mask & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask))
        return true;
    const std::pair<unsigned int, uint32_t> buttons[] = {{Button1Mask, 1u << 1}, {Button2Mask, 1u << 2}, {Button3Mask, 1u << 3}};
    // With Button1Mask set, ownButtons 2 (1 << 1) means the session holds that button, while
    // ownButtons 0 means someone else does.
    for (const auto& [held, own] : buttons)
        if ((mask & held) && !(ownButtons & own))
            return true;
    return false;
}

bool XDisplay::grab(WindowId window, const WindowBounds& bounds, Pixels& out)
{
    if (lost())
        return false;
    const auto width = static_cast<unsigned int>(bounds.width);
    const auto height = static_cast<unsigned int>(bounds.height);
    // The server refuses this when the window is no longer viewable, reaches beyond the screen or
    // has shrunk below the size asked for; with errors ignored, that shows as a null image.
    XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    if (lost()) {
        XDestroyImage(image);
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // Scales one colour field to 0..255. Mask 0xF800 gives shift 11 and bits 31, so a field of 31
    // becomes 255 and one of 16 becomes 16 * 255 / 31 = 131. A zero mask leaves first, as the
    // search for its lowest set bit would find none.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (!mask)
            return uint8_t{0};
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long bits = mask >> shift;
        return static_cast<uint8_t>(((pixel >> shift) & bits) * 255 / bits);
    };
    std::size_t at = 0;
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
            out.rgb[at++] = channel(pixel, image->red_mask);
            out.rgb[at++] = channel(pixel, image->green_mask);
            out.rgb[at++] = channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return true;
}

bool XDisplay::moveTo(int x, int y)
{
    if (lost())
        return false;
    const bool sent = XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    // The fake event is only queued until now. Waiting for the server makes it take effect before
    // later queries and brings a broken connection to light before lost() is read.
    XSync(display_, False);
    return sent && !lost();
}

bool XDisplay::button(int number, bool down)
{
    if (lost())
        return false;
    const bool sent = XTestFakeButtonEvent(display_, static_cast<unsigned int>(number), down, CurrentTime);
    XSync(display_, False);
    return sent && !lost();
}

bool XDisplay::modifiers(uint32_t mask, bool down)
{
    if (lost())
        return false;
    // The driver's modifier bits: control 1, shift 2, alt 4, meta 8.
    const KeySym keys[] = {XK_Control_L, XK_Shift_L, XK_Alt_L, XK_Super_L};
    bool sent = true;
    for (int bit = 0; bit < 4; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const KeyCode code = XKeysymToKeycode(display_, keys[bit]);
        // A key missing from the keyboard map has code 0 and makes the result false, but the loop
        // goes on, so the other keys are still pressed or lifted.
        sent = code != 0 && XTestFakeKeyEvent(display_, code, down, CurrentTime) && sent;
    }
    XSync(display_, False);
    return sent && !lost();
}

} // namespace computer::linux_desktop
