#pragma once

// A part bound where it is made to the value it shows: its text, a value (a switch's checked
// state, a slider's position, a drop-down's choice), whether it is enabled and whether it is
// shown. The value is worked out at once, again after each change of what the binding follows, on
// the LanguageChange event a switch of language gives the part and as the part is placed in a
// parent, and the part is set only when the value really changed. The binding is a child of the
// part and goes with it, its watch too; the view keeps no pointer, no watch and no show function
// for it.
//
//   bindText(countLine, updates(), [this] { return t("split.count", "Segments: {count}", {{"count", count_}}); });
//   bindShown(clearButton, updates(), [this] { return !points_.isEmpty(); });
//   bindValue(modeRow, {scope, themeModeProvider}, [&scope] { return int(scope.read(themeModeProvider).state()); },
//             &SettingsDropdownRow::setValue);
//
// A text worded through tr() in the function reads in the table in force after a switch, with no
// code of the view's: the switch works the function out again. The function reads what it shows
// where it lives (the view's members, a provider of its scope) and must not outlive that: bind a
// part of the view that holds what it reads. A part given up and not yet gone (retired from its
// holder) still hears its changes meanwhile: a function must read safely in every state of the
// view, not only in the one its part was made for.

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QAbstractButton;
class QWidget;

namespace tolvane {

class NotifierBase;
class ProviderBase;
class ProviderContainer;
class Subscription;

// What a bound part follows: each change it tells works the part's value out again.
class Follow {
public:
    // Nothing but the language: a text composed from texts of the tables.
    Follow() = default;
    // A holder's changed().
    Follow(const NotifierBase& holder);
    // A provider of a scope, listened to while the part lives (which keeps a whileWatched one).
    Follow(ProviderContainer& scope, const ProviderBase& provider);
    // A signal of an object that tells a change: a page's updated().
    template <typename Sender, typename Signal>
    Follow(const Sender* sender, Signal signal)
    {
        ways_.push_back([sender, signal](QObject* binding, std::function<void()> apply, std::vector<Subscription>&) {
            QObject::connect(sender, signal, binding, std::move(apply));
        });
    }
    // Each of several.
    Follow(std::initializer_list<Follow> each);

    // Ties `apply` to each change, with `binding` as the context; the watches go to `held`.
    void attach(QObject* binding, const std::function<void()>& apply, std::vector<Subscription>& held) const;

private:
    using Way = std::function<void(QObject*, std::function<void()>, std::vector<Subscription>&)>;
    std::vector<Way> ways_;
};

namespace detail {

// Makes the binding of `part`: applies `apply` now, after each change `follow` tells and on the
// part's LanguageChange, while the part lives.
void bindPart(QWidget* part, const Follow& follow, std::function<void()> apply);

}  // namespace detail

// Sets `part` through `set` (a member function of the part, or a callable taking the part and the
// value) with what `value` gives, each time it differs from the value set last.
template <typename Part, typename Value, typename Set>
void bindValue(Part* part, const Follow& follow, Value value, Set set)
{
    using Shown = std::decay_t<std::invoke_result_t<Value&>>;
    detail::bindPart(part, follow,
                     [part, value = std::move(value), set = std::move(set), last = std::optional<Shown>()]() mutable {
                         Shown now = value();
                         if (last == now) {
                             return;
                         }
                         std::invoke(set, part, now);
                         last = std::move(now);
                     });
}

// The same for a part the user changes himself (a switch he turns): set whenever `shown`, given the
// part, reads otherwise, so that a change the value does not follow is undone.
template <typename Part, typename Value, typename Set, typename Shown>
void bindValue(Part* part, const Follow& follow, Value value, Set set, Shown shown)
{
    detail::bindPart(part, follow, [part, value = std::move(value), set = std::move(set), shown = std::move(shown)] {
        const auto now = value();
        if (!(std::invoke(shown, part) == now)) {
            std::invoke(set, part, now);
        }
    });
}

// The part's text (a label, a button: anything with text() and setText()), set when the part
// reads otherwise.
template <typename Part, typename Text>
void bindText(Part* part, const Follow& follow, Text text)
{
    detail::bindPart(part, follow, [part, text = std::move(text)] {
        const QString now = text();
        if (part->text() != now) {
            part->setText(now);
        }
    });
}

// A button's checked state (a chip, a check box), set when the button shows otherwise: a press
// the value does not follow is undone on the next change.
void bindChecked(QAbstractButton* part, const Follow& follow, std::function<bool()> checked);

// Whether the part is shown, and whether it takes input. Each sets the part when the value differs
// from the state the part was given, whoever gave it.
void bindShown(QWidget* part, const Follow& follow, std::function<bool()> shown);
void bindEnabled(QWidget* part, const Follow& follow, std::function<bool()> enabled);

}  // namespace tolvane
