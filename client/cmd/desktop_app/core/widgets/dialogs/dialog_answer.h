#pragma once

// Awaits the answer of an open dialog: what it answered, or none once it is destroyed without
// answering (its window, or the page under it, closed). A signal awaiter alone would wait for ever
// on a dialog that is gone, and keep its caller's coroutine suspended with it.
//
// Both endings are delivered on a later turn of the event loop through the application object,
// so an answer emitted just before the dialog is deleted still arrives.
//
//   DialogAnswer answering(dialog);                                  // a ResponsiveDialog
//   const std::optional<bool> answer = co_await answering;
//   SignalOrGone<QDialog, int> finishing(fileDialog, &QDialog::finished);
//   const std::optional<int> result = co_await finishing;

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {

// The value of `signal`'s first emission, or none once `sender` is destroyed without emitting it.
template <class Sender, class Value>
class SignalOrGone {
public:
    using Signal = void (Sender::*)(Value);

    SignalOrGone(Sender* sender, Signal signal) : sender_(sender), signal_(signal) {}

    bool await_ready() const noexcept { return sender_.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        state_ = std::make_shared<State>();
        state_->awaiting = awaiting;
        auto* application = QCoreApplication::instance();
        state_->emitted = QObject::connect(
            sender_.data(), signal_, application,
            [state = state_](Value value) { state->finish(std::optional<Value>(std::move(value))); },
            Qt::QueuedConnection);
        state_->destroyed = QObject::connect(
            sender_.data(), &QObject::destroyed, application,
            [state = state_] { state->finish(std::nullopt); }, Qt::QueuedConnection);
    }

    std::optional<Value> await_resume() const { return state_ ? state_->value : std::nullopt; }

private:
    struct State {
        std::coroutine_handle<> awaiting;
        std::optional<Value> value;
        QMetaObject::Connection emitted;
        QMetaObject::Connection destroyed;

        void finish(std::optional<Value> given)
        {
            if (!awaiting) {
                return;
            }
            value = std::move(given);
            QObject::disconnect(emitted);
            QObject::disconnect(destroyed);
            // Cleared first: resuming may end the coroutine and this awaiter with it.
            std::exchange(awaiting, {}).resume();
        }
    };

    QPointer<Sender> sender_;
    Signal signal_;
    std::shared_ptr<State> state_;
};

// A ResponsiveDialog's answer: true, false, or none (closed any other way, or destroyed).
class DialogAnswer {
public:
    explicit DialogAnswer(ResponsiveDialog* dialog) : waiting_(dialog, &ResponsiveDialog::answered) {}

    bool await_ready() const noexcept { return waiting_.await_ready(); }
    void await_suspend(std::coroutine_handle<> awaiting) { waiting_.await_suspend(awaiting); }
    std::optional<bool> await_resume() const { return waiting_.await_resume().value_or(std::nullopt); }

private:
    SignalOrGone<ResponsiveDialog, std::optional<bool>> waiting_;
};

}  // namespace tolvane
