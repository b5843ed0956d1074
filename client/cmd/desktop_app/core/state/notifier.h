#pragma once

// A state holder: one immutable state value, replaced as a whole, announced with changed() only
// when the new value really differs.
//
//   struct CounterState {
//       int count = 0;
//       bool operator==(const CounterState&) const = default;
//   };
//   class CounterNotifier : public Notifier<CounterState> {
//   public:
//       void increment() { setState({state().count + 1}); }
//   };
//
//   connect(&notifier, &NotifierBase::changed, this, [this] { redraw(); });   // view as context
//
// A notifier never calls into a view; views connect with themselves as the context object so a
// destroyed view gets no late update. Everything runs on the UI thread.

#include <QObject>

#include <utility>

namespace tolvane {

// The non-template part, so that changed() can be connected to without knowing the state type.
class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

template <typename State>
class Notifier : public NotifierBase {
public:
    using StateType = State;

    explicit Notifier(State initial = State{}) : state_(std::move(initial)) {}

    const State& state() const { return state_; }

protected:
    // Replaces the state and emits changed(), unless `next == state()`.
    void setState(State next)
    {
        if (next == state_) {
            return;
        }
        state_ = std::move(next);
        emit changed();
    }

private:
    State state_;
};

// A notifier whose state anyone holding it may set: for plain values such as a panel's collapsed
// flag or a selected tab.
template <typename State>
class StateHolder final : public Notifier<State> {
public:
    using Notifier<State>::Notifier;
    using Notifier<State>::setState;
};

}  // namespace tolvane
