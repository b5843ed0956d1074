#pragma once

// The application's keyboard shortcuts: Ctrl (Command on macOS) with F, comma and 1 to 9. Each key
// combination names an intent; the actions lead the intents to their destinations.
//
//   AppShortcutBindings::buildActions(rootView, [&router](const QString& to) { router.go(to); });

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class QWidget;

namespace tolvane {

struct SearchIntent {};
struct SettingsIntent {};
struct DismissIntent {};
struct GoBranchIntent {
    int index;
};
using AppIntent = std::variant<SearchIntent, SettingsIntent, DismissIntent, GoBranchIntent>;

struct ShortcutBinding {
    QKeySequence keys;
    AppIntent intent;
};

namespace AppShortcutBindings {

// The fixed map from key combinations to intents.
const QList<ShortcutBinding>& intents();
// Where an intent leads; none for the dismiss intent and a branch index outside 0 to 8.
std::optional<QString> destinationOf(const AppIntent& intent);

using Navigate = std::function<void(const QString& location)>;

// Installs the shortcuts on `host` (held keys repeat). Navigation never raises: a failure is
// swallowed. The dismiss intent has no key combination.
void buildActions(QWidget* host, Navigate navigate);

}  // namespace AppShortcutBindings

}  // namespace tolvane
