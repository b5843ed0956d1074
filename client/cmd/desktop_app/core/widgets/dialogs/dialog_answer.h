#pragma once

// Awaits the answer of an open dialog: what it answered, or none once it is destroyed without
// answering (its window closed under it). A signal awaiter alone would wait for ever on a dialog
// that is gone, and keep its caller's coroutine suspended with it.
//
// Both endings are delivered on a later turn of the event loop through the application object,
// so an answer emitted just before the dialog is deleted still arrives.

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tolvane {

class DialogAnswer {
public:
    explicit DialogAnswer(ResponsiveDialog* dialog) : dialog_(dialog) {}

    bool await_ready() const noexcept { return dialog_.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        state_ = std::make_shared<State>();
        state_->awaiting = awaiting;
        auto* application = QCoreApplication::instance();
        state_->answered = QObject::connect(
            dialog_.data(), &ResponsiveDialog::answered, application,
            [state = state_](std::optional<bool> answer) { state->finish(answer); },
            Qt::QueuedConnection);
        state_->destroyed = QObject::connect(
            dialog_.data(), &QObject::destroyed, application,
            [state = state_] { state->finish(std::nullopt); }, Qt::QueuedConnection);
    }

    std::optional<bool> await_resume() const { return state_ ? state_->answer : std::nullopt; }

private:
    struct State {
        std::coroutine_handle<> awaiting;
        std::optional<bool> answer;
        QMetaObject::Connection answered;
        QMetaObject::Connection destroyed;

        void finish(std::optional<bool> value)
        {
            if (!awaiting) {
                return;
            }
            answer = value;
            QObject::disconnect(answered);
            QObject::disconnect(destroyed);
            // Cleared first: resuming may end the coroutine and this awaiter with it.
            std::exchange(awaiting, {}).resume();
        }
    };

    QPointer<ResponsiveDialog> dialog_;
    std::shared_ptr<State> state_;
};

}  // namespace tolvane
