#pragma once

// The leave guard of a page holding a form or an editor: while `changed` holds, whatever would drop
// the page (its back arrow, the router, the window's close) first asks "未保存的更改" with 取消,
// 放弃更改 and, for a page that can save, 保存, which saves and lets the page go once the save
// went through. The question is the markdown editor's, for every form.
//
//   guardUnsavedWork(this, [this] { return nameField_->text().trimmed() != savedName_; },
//                    [this] { return saveProfile(); });        // a page that saves
//   guardUnsavedWork(this, [this] { return !left_->toPlainText().isEmpty(); });   // one that cannot

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

class LeaveGuard;

using SaveWork = std::function<QCoro::Task<bool>()>;

LeaveGuard* guardUnsavedWork(QWidget* page, std::function<bool()> changed, SaveWork save = {});

// The question alone: true to save, false to give the changes up, none to stay.
QCoro::Task<std::optional<bool>> askAboutUnsavedWork(QWidget* page, bool canSave);

}  // namespace tolvane
