#pragma once

// The folder a document run writes to: the one the user chose before, else one asked for now, so
// that a page asks at most once and later runs reuse the answer. Nothing when the dialog is
// cancelled; the caller keeps a folder it is given.
//
//   auto asking = runOutputFolder(outputDirectory_, picker_, this);
//   const std::optional<QString> folder = co_await std::move(asking);

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class FilePicker;

QCoro::Task<std::optional<QString>> runOutputFolder(std::optional<QString> chosen, std::shared_ptr<FilePicker> picker,
                                                    QWidget* owner);

}  // namespace tolvane
