#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/computer/support/error.h"
#include "runtime/computer/support/timer_queue.h"

// The driver's own records of actions, receipts and observations, independent of the protocol.
namespace computer::action {

// The protocol's ActionKind numbers; 12 (snapshot) never travels on the wire.
enum class Kind : uint8_t {
    None = 0,
    Invoke = 1,
    SetValue = 2,
    Select = 3,
    Focus = 4,
    Click = 5,
    Move = 6,
    Scroll = 7,
    Drag = 8,
    KeyChord = 9,
    TypeText = 10,
    Wait = 11,
    Snapshot = 12,
    Navigate = 13,
};

enum class Button : uint8_t { None = 0, Left = 1, Middle = 2, Right = 3 };

// The protocol's Outcome is this value plus one.
enum class Outcome : uint8_t { NotExecuted = 0, Executed = 1, Unknown = 2 };

using Key = std::string;
using TimeStamp = Clock::time_point;

// Fractions of the captured window: 0 is the left or top edge, 1 the right or bottom edge.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Element {
    std::string id;
    std::string text;
    bool operator==(const Element&) const = default;
};

struct Pointer {
    uint32_t clickCount = 0;
    std::vector<Key> modifiers;
    std::vector<Point> path;
    Point at;
    Point to;
    Button button = Button::None;
    double deltaX = 0;
    double deltaY = 0;
    bool operator==(const Pointer&) const = default;
};

struct Keyboard {
    std::vector<Key> keys;
    std::string text;
    bool operator==(const Keyboard&) const = default;
};

struct Delay {
    int64_t duration = 0; // nanoseconds
    bool operator==(const Delay&) const = default;
};

struct Snapshot {
    bool operator==(const Snapshot&) const = default;
};

struct Location {
    std::string url;
    bool operator==(const Location&) const = default;
};

using Payload = std::variant<std::monostate, Element, Pointer, Keyboard, Delay, Snapshot, Location>;

struct Action {
    std::string id;
    std::string observationID;
    uint64_t surfaceRevision = 0;
    uint64_t ownershipRevision = 0;
    Kind kind = Kind::None;
    Payload payload;

    // The single definition of a well-formed action; an error carries one fixed message.
    Error validate() const;

    bool operator==(const Action&) const = default;
};

struct Receipt {
    std::string actionID;
    Outcome outcome = Outcome::NotExecuted;
    TimeStamp startedAt{};
    TimeStamp finishedAt{};
    std::string reason;
};

struct ElementInfo {
    std::string id;
    std::string parentID;
    std::string role;
    std::string name;
    std::string value;
    bool enabled = false;
    bool focused = false;
    std::vector<Kind> actions;
};

struct Image {
    std::string mime;
    int64_t width = 0;
    int64_t height = 0;
    std::string data;
};

struct Observation {
    std::string id;
    uint64_t surfaceRevision = 0;
    TimeStamp capturedAt{};
    std::vector<ElementInfo> elements;
    std::optional<Image> image;
    bool truncated = false;
};

// Helpers shared with the environments.
bool validText(const std::string& text);
bool validPoint(const Point& point);
bool validKey(const Key& key);
bool finite(double value);
// The navigation rule: an http(s) URL reference with a host and no user information.
bool allowedNavigation(const std::string& url);

} // namespace computer::action
