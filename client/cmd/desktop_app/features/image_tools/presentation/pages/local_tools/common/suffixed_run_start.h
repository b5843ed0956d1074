#pragma once

// The checks before a batch run that writes "<name><suffix>" files (compress, metadata removal):
// a suffix that would lead the output out of its folder is refused with its reason, then for the
// "custom" location without a folder the folder dialog asks for one.
//
//   QCoro::Task<bool> starting = maySuffixedRunStart(feedback_, picker_, this, s.suffix, s.outputMode, s.outputFolder, onChosen);
//   if (!co_await std::move(starting)) { co_return; }

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

// False when the run must not start: the suffix was refused, the dialog gave no folder or `owner`
// went. True at once when nothing is missing.
QCoro::Task<bool> maySuffixedRunStart(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, QWidget* owner,
                                      QString suffix, QString location, QString folder,
                                      std::function<void(const QString& folder)> onChosen);

}  // namespace tolvane
