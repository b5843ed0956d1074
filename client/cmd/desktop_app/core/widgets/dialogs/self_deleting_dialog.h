#pragma once

// Shows a dialog without blocking and lets it delete itself once closed.
//
// `showSelfDeletingDialog` gives the dialog's answer (none: dismissed). The dialog may be gone when
// the answer arrives: keep a QPointer to read it after.
//
//   QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
//   QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
//   const std::optional<bool> answer = co_await answering;
//
// `showSelfDeletingDialogReading` gives what `read` finds in the dialog as it is confirmed, read
// while the dialog still exists; none when it was cancelled or dismissed. A `read` that itself
// gives an optional (a choice that may be missing) gives that optional as it is.
//
//   auto* dialog = new KnowledgeBasePickerDialog(parent, bases, chosenIds);
//   QCoro::Task<std::optional<QStringList>> picking =
//       showSelfDeletingDialogReading(dialog, [dialog] { return dialog->chosenIds(); });
//   const std::optional<QStringList> chosen = co_await picking;

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tolvane {

QCoro::Task<std::optional<bool>> showSelfDeletingDialog(ResponsiveDialog* dialog);

namespace self_deleting_dialog_detail {

template <class T>
struct AsOptional {
    using type = std::optional<T>;
};

template <class T>
struct AsOptional<std::optional<T>> {
    using type = std::optional<T>;
};

} // namespace self_deleting_dialog_detail

template <class Read>
using ReadOnConfirm =
    typename self_deleting_dialog_detail::AsOptional<std::decay_t<std::invoke_result_t<Read&>>>::type;

template <class Read>
QCoro::Task<ReadOnConfirm<Read>> showSelfDeletingDialogReading(ResponsiveDialog* dialog, Read read)
{
    auto found = std::make_shared<ReadOnConfirm<Read>>();
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
        [found, read = std::move(read)](std::optional<bool> answer) mutable {
            if (answer == true)
                *found = read();
        });
    QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
    co_await answering;
    co_return std::move(*found);
}

} // namespace tolvane
