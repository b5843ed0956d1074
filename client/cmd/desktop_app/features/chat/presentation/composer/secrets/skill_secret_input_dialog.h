#pragma once

// Collects the secrets that the project's selected skills need before a run: one hidden field per
// requirement and the confirmation of a single authorised execution. The values leave only as
// byte buffers that the caller owns and zeroes; every field is wiped when its value is taken and
// again whenever the dialog closes, however it closes.
//
//   auto inputs = co_await showSkillSecretInputDialog(this, requirements);   // none: cancelled
//   ... send ...; for (auto& input : *inputs) wipeSecret(input.value);

#include "features/chat/engine/run_skill_secret_input.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;

namespace tolvane {

class SecretRequirementField;

class SkillSecretInputDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    SkillSecretInputDialog(QWidget* parent, std::vector<SkillSecretInputRequirement> requirements);
    ~SkillSecretInputDialog() override;

    const QList<SecretRequirementField*>& fields() const { return fields_; }
    QCheckBox* confirmBox() const { return confirm_; }
    QPushButton* submitButton() const { return submit_; }
    // Confirmed, and every required field holds at least one character (blanks count).
    bool canSubmit() const;
    // The inputs built by the last submit; empty afterwards.
    std::vector<RunSkillSecretInput> takeInputs() { return std::exchange(inputs_, {}); }

    void done(int result) override;

private:
    struct Parts;
    SkillSecretInputDialog(QWidget* parent, std::vector<SkillSecretInputRequirement> requirements, Parts parts);
    static Parts buildParts(QWidget* parent, const std::vector<SkillSecretInputRequirement>& requirements);
    void submit();
    void wipeFields();

    std::vector<SkillSecretInputRequirement> requirements_;
    QList<SecretRequirementField*> fields_;
    QCheckBox* confirm_;
    QPushButton* cancel_;
    QPushButton* submit_;
    std::vector<RunSkillSecretInput> inputs_;
};

// Empty requirements answer an empty list at once, showing nothing; none when the user cancels
// or clicks outside.
QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>> showSkillSecretInputDialog(
    QWidget* parent, std::vector<SkillSecretInputRequirement> requirements);

} // namespace tolvane
