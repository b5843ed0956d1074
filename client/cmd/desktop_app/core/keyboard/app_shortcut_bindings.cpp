/*
 * Turns key presses into navigation in two steps: a fixed table binds key combinations to intents,
 * and destinationOf resolves an intent to a route when the shortcut fires. Branch intents carry
 * only an index into the destination list, so the order of that list decides which digit opens
 * which page.
 */
#include "core/keyboard/app_shortcut_bindings.h"

#include <QShortcut>
#include <QWidget>

namespace tolvane::AppShortcutBindings {

namespace {

// The shell branches Ctrl+1 to Ctrl+9 lead to.
const QStringList kBranchDestinations = {
    QStringLiteral("/"),           QStringLiteral("/file-index"),   QStringLiteral("/image-tools"),
    QStringLiteral("/document-tools"), QStringLiteral("/video-tools"), QStringLiteral("/convert"),
    QStringLiteral("/llm"),        QStringLiteral("/knowledge-base"), QStringLiteral("/task-monitor"),
};

}  // namespace

const QList<ShortcutBinding>& intents()
{
    static const QList<ShortcutBinding> bindings = [] {
        QList<ShortcutBinding> list = {
            {QKeySequence(Qt::CTRL | Qt::Key_F), SearchIntent{}},
            {QKeySequence(Qt::CTRL | Qt::Key_Comma), SettingsIntent{}},
        };
        for (int index = 0; index < kBranchDestinations.size(); ++index) {
            // Relies on the digit key codes being consecutive: index 0 gives Ctrl+1 and index 8
            // gives Ctrl+9. A tenth destination would fall on the code after Key_9, which is the
            // colon and not 0.
            list.append({QKeySequence(Qt::CTRL | (Qt::Key_1 + index)), GoBranchIntent{index}});
        }
        return list;
    }();
    return bindings;
}

std::optional<QString> destinationOf(const AppIntent& intent)
{
    if (std::holds_alternative<SearchIntent>(intent)) {
        return QStringLiteral("/file-index");
    }
    if (std::holds_alternative<SettingsIntent>(intent)) {
        return QStringLiteral("/settings");
    }
    if (const auto* branch = std::get_if<GoBranchIntent>(&intent)) {
        // The index is a plain int that callers can set freely, and at() requires one within the
        // list.
        if (branch->index >= 0 && branch->index < kBranchDestinations.size()) {
            return kBranchDestinations.at(branch->index);
        }
    }
    return std::nullopt;
}

void buildActions(QWidget* host, Navigate navigate)
{
    for (const ShortcutBinding& binding : intents()) {
        // The host owns the shortcuts. Installing a second set in the same window would make the
        // keys ambiguous, and Qt then emits activatedAmbiguously in place of activated.
        auto* shortcut = new QShortcut(binding.keys, host);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        QObject::connect(shortcut, &QShortcut::activated, host,
                         [navigate, intent = binding.intent] {
                             const auto destination = destinationOf(intent);
                             if (!destination) {
                                 return;
                             }
                             // Qt does not support exceptions thrown out of a slot through its
                             // signal delivery, so they end here.
                             try {
                                 navigate(*destination);
                             } catch (...) {
                                 // Shortcut navigation never raises and logs nothing.
                             }
                         });
    }
}

}  // namespace tolvane::AppShortcutBindings
