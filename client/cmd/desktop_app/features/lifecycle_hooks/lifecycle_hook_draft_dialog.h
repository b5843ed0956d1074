#pragma once

// The dialog that collects a new hook: id, handler, event, the failure policy (only for the event
// before a tool executes), timeout, built-in permission profile and the enabled switch. Its
// values live only while it is open. A blank id keeps it open with "必填" under the field.
//
//   std::optional<llm::LifecycleHookConfigDraft> draft = co_await LifecycleHookDraftDialog::ask(parent, handlers);

#include "features/lifecycle_hooks/lifecycle_hook_draft_form.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tolvane {

class LifecycleHookDraftDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    LifecycleHookDraftDialog(QWidget* parent, const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers);

    // None when cancelled or dismissed.
    static QCoro::Task<std::optional<llm::LifecycleHookConfigDraft>> ask(QWidget* parent,
        std::vector<llm::LifecycleHookHandlerDescriptor> handlers);

    const LifecycleHookDraftForm& form() const { return form_; }
    const std::optional<llm::LifecycleHookConfigDraft>& result() const { return result_; }

    void submit();

private:
    struct Fields {
        ResponsiveDialogSettings frame;
        QLineEdit* hookId;
        QLabel* hookIdError;
        QComboBox* handler;
        QComboBox* event;
        QWidget* policyBox;
        QComboBox* policy;
        QComboBox* timeout;
        QComboBox* profile;
        QCheckBox* enabled;
        class QPushButton* cancel;
        class QPushButton* preview;
    };
    static Fields buildFields(const LifecycleHookDraftForm& form);
    LifecycleHookDraftDialog(QWidget* parent, LifecycleHookDraftForm form, Fields fields);

    void fillEvents();
    void syncPolicy();

    LifecycleHookDraftForm form_;
    Fields fields_;
    std::optional<llm::LifecycleHookConfigDraft> result_;
};

} // namespace tolvane
