#include "runtime/computer/driver/linux/accessibility.h"

#include <cstring>
#include <mutex>

#include <atspi/atspi.h>

namespace computer::linux_desktop {
namespace {

// The reply time-out of every bus call, so a hung application costs at most this per call.
constexpr int ReplyTimeoutMs = 250;
// How far a hit test descends before it gives up.
constexpr int MaxHitDepth = 64;

template <class T>
struct Unref {
    T* object;
    ~Unref()
    {
        if (object)
            g_object_unref(object);
    }
};

struct Call {
    GError* error = nullptr;
    ~Call()
    {
        if (error)
            g_error_free(error);
    }
    bool failed() const { return error != nullptr; }
};

std::string takeText(gchar* text)
{
    if (!text)
        return {};
    std::string copy(text);
    g_free(text);
    return copy;
}

// Library warnings would go to standard error, which the driver keeps quiet.
void quietLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// The index of the element's press (or click) action; -1 when it has none.
int pressActionIndex(AtspiAction* action)
{
    Call countCall;
    const int count = atspi_action_get_n_actions(action, &countCall.error);
    for (int i = 0; i < count && !countCall.failed(); ++i) {
        Call nameCall;
        const std::string name = takeText(atspi_action_get_action_name(action, i, &nameCall.error));
        if (g_ascii_strcasecmp(name.c_str(), "press") == 0 || g_ascii_strcasecmp(name.c_str(), "click") == 0)
            return i;
    }
    return -1;
}

} // namespace

AccessibleRef::AccessibleRef(const AccessibleRef& other) : object_(other.object_)
{
    if (object_)
        g_object_ref(object_);
}

AccessibleRef& AccessibleRef::operator=(AccessibleRef other) noexcept
{
    std::swap(object_, other.object_);
    return *this;
}

AccessibleRef::~AccessibleRef()
{
    if (object_)
        g_object_unref(object_);
}

bool accessibilityAvailable()
{
    static bool available = [] {
        g_log_set_default_handler(&quietLog, nullptr);
        for (const char* domain : {"dbind", "atspi", "GLib", "GLib-GObject"})
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL), &quietLog, nullptr);
        if (atspi_init() > 1)
            return false;
        atspi_set_timeout(ReplyTimeoutMs, ReplyTimeoutMs);
        return atspi_get_a11y_bus() != nullptr;
    }();
    return available;
}

AccessibleRef applicationOf(pid_t pid)
{
    AccessibleRef desktop(atspi_get_desktop(0));
    if (!desktop)
        return {};
    const int count = childCount(desktop.get());
    for (int i = 0; i < count; ++i) {
        AccessibleRef application = childAt(desktop.get(), i);
        if (application && processOf(application.get()) == pid) {
            // Nothing here runs the bus's event loop, so cached states would never be refreshed.
            atspi_accessible_set_cache_mask(application.get(), ATSPI_CACHE_NONE);
            return application;
        }
    }
    return {};
}

pid_t processOf(AtspiAccessible* element)
{
    Call call;
    const guint pid = atspi_accessible_get_process_id(element, &call.error);
    return call.failed() || pid == 0 ? -1 : static_cast<pid_t>(pid);
}

bool sameElement(AtspiAccessible* a, AtspiAccessible* b)
{
    if (a == b)
        return true;
    const AtspiObject* x = ATSPI_OBJECT(a);
    const AtspiObject* y = ATSPI_OBJECT(b);
    return x->app == y->app && x->path && y->path && std::strcmp(x->path, y->path) == 0;
}

bool secure(AtspiAccessible* element)
{
    Call call;
    return atspi_accessible_get_role(element, &call.error) == ATSPI_ROLE_PASSWORD_TEXT && !call.failed();
}

std::optional<bool> enabled(AtspiAccessible* element)
{
    Unref<AtspiStateSet> states{atspi_accessible_get_state_set(element)};
    if (!states.object || atspi_state_set_contains(states.object, ATSPI_STATE_DEFUNCT))
        return std::nullopt;
    return atspi_state_set_contains(states.object, ATSPI_STATE_ENABLED)
        && atspi_state_set_contains(states.object, ATSPI_STATE_SENSITIVE);
}

bool focused(AtspiAccessible* element)
{
    Unref<AtspiStateSet> states{atspi_accessible_get_state_set(element)};
    return states.object && atspi_state_set_contains(states.object, ATSPI_STATE_FOCUSED);
}

uint32_t actions(AtspiAccessible* element)
{
    if (secure(element))
        return 0;
    uint32_t bits = 0;
    if (Unref<AtspiAction> action{atspi_accessible_get_action_iface(element)};
        action.object && pressActionIndex(action.object) >= 0)
        bits |= ActionPress;
    Unref<AtspiStateSet> states{atspi_accessible_get_state_set(element)};
    if (Unref<AtspiEditableText> editable{atspi_accessible_get_editable_text_iface(element)};
        editable.object && states.object && atspi_state_set_contains(states.object, ATSPI_STATE_EDITABLE)
        && valueOf(element))
        bits |= ActionSetValue;
    if (states.object && atspi_state_set_contains(states.object, ATSPI_STATE_FOCUSABLE))
        bits |= ActionFocus;
    return bits;
}

std::string roleOf(AtspiAccessible* element)
{
    Call call;
    return takeText(atspi_accessible_get_role_name(element, &call.error));
}

std::string nameOf(AtspiAccessible* element)
{
    Call call;
    return takeText(atspi_accessible_get_name(element, &call.error));
}

std::optional<std::string> valueOf(AtspiAccessible* element)
{
    Unref<AtspiText> text{atspi_accessible_get_text_iface(element)};
    if (!text.object)
        return std::nullopt;
    Call call;
    std::string value = takeText(atspi_text_get_text(text.object, 0, -1, &call.error));
    if (call.failed())
        return std::nullopt;
    return value;
}

int childCount(AtspiAccessible* element)
{
    Call call;
    const int count = atspi_accessible_get_child_count(element, &call.error);
    return call.failed() ? -1 : count;
}

AccessibleRef childAt(AtspiAccessible* element, int index)
{
    Call call;
    AccessibleRef child(atspi_accessible_get_child_at_index(element, index, &call.error));
    return call.failed() ? AccessibleRef{} : child;
}

AccessibleRef elementAt(AtspiAccessible* application, int x, int y)
{
    // The bus has no desktop-wide hit test: ask each of the application's windows, then descend.
    const int windows = childCount(application);
    for (int i = 0; i < windows; ++i) {
        AccessibleRef hit = childAt(application, i);
        AccessibleRef deepest;
        for (int depth = 0; hit && depth < MaxHitDepth; ++depth) {
            Unref<AtspiComponent> component{atspi_accessible_get_component_iface(hit.get())};
            if (!component.object)
                break;
            Call call;
            if (depth == 0 && !atspi_component_contains(component.object, x, y, ATSPI_COORD_TYPE_SCREEN, &call.error))
                break;
            deepest = hit;
            AccessibleRef inner(
                atspi_component_get_accessible_at_point(component.object, x, y, ATSPI_COORD_TYPE_SCREEN, &call.error));
            if (call.failed() || !inner || sameElement(inner.get(), hit.get()))
                break;
            hit = inner;
        }
        if (deepest)
            return deepest;
    }
    return {};
}

bool press(AtspiAccessible* element)
{
    Unref<AtspiAction> action{atspi_accessible_get_action_iface(element)};
    const int index = action.object ? pressActionIndex(action.object) : -1;
    Call call;
    return index >= 0 && atspi_action_do_action(action.object, index, &call.error) && !call.failed();
}

bool setText(AtspiAccessible* element, const std::string& text)
{
    Unref<AtspiEditableText> editable{atspi_accessible_get_editable_text_iface(element)};
    Call call;
    return editable.object && atspi_editable_text_set_text_contents(editable.object, text.c_str(), &call.error)
        && !call.failed();
}

bool grabFocus(AtspiAccessible* element)
{
    Unref<AtspiComponent> component{atspi_accessible_get_component_iface(element)};
    Call call;
    return component.object && atspi_component_grab_focus(component.object, &call.error) && !call.failed();
}

} // namespace computer::linux_desktop
