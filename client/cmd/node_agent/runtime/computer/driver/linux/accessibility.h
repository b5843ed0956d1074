#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <sys/types.h>

// The accessibility bus (AT-SPI) as the Linux environment reads and drives it. Every call is a
// synchronous bus call bounded by a 0.25-second reply time-out.
typedef struct _AtspiAccessible AtspiAccessible;

namespace computer::linux_desktop {

// An owned reference to an accessible object.
class AccessibleRef {
public:
    AccessibleRef() = default;
    explicit AccessibleRef(AtspiAccessible* adopted) : object_(adopted) {}
    AccessibleRef(const AccessibleRef& other);
    AccessibleRef& operator=(AccessibleRef other) noexcept;
    ~AccessibleRef();

    AtspiAccessible* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    AtspiAccessible* object_ = nullptr;
};

// The element's action bits, as the environment maps them to action kinds.
enum ActionBit : uint32_t { ActionPress = 1, ActionSetValue = 2, ActionFocus = 4 };

// True once this process is connected to the accessibility bus.
bool accessibilityAvailable();

// The accessible application object of the process, or none.
AccessibleRef applicationOf(pid_t pid);

pid_t processOf(AtspiAccessible* element);
bool sameElement(AtspiAccessible* a, AtspiAccessible* b);

// A password field: its value and actions are never exposed.
bool secure(AtspiAccessible* element);
// The element's enabled state; nothing when its states cannot be read.
std::optional<bool> enabled(AtspiAccessible* element);
bool focused(AtspiAccessible* element);
uint32_t actions(AtspiAccessible* element);

std::string roleOf(AtspiAccessible* element);
std::string nameOf(AtspiAccessible* element);
// The element's text content; nothing when it has none.
std::optional<std::string> valueOf(AtspiAccessible* element);

int childCount(AtspiAccessible* element);
AccessibleRef childAt(AtspiAccessible* element, int index);

// The deepest element of the application under a screen point, or none.
AccessibleRef elementAt(AtspiAccessible* application, int x, int y);

bool press(AtspiAccessible* element);
bool setText(AtspiAccessible* element, const std::string& text);
bool grabFocus(AtspiAccessible* element);

} // namespace computer::linux_desktop
