#pragma once

// The dialog that records one voice template: the notice, the consent box, and while an attempt
// runs its stage; Start once consent is given. It cannot be closed while an attempt runs.
//
//   auto* dialog = VoiceEnrollmentDialog::show(page, container, scope, VOICE_IDENTITY_SUBJECT_KIND_GUEST, guestId);
//   connect(dialog, &ResponsiveDialog::answered, ...);   // true: a template was enrolled

#include "features/identity/voice/state/voice_enrollment_flow.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ProviderContainer;

class VoiceEnrollmentDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static VoiceEnrollmentDialog* show(QWidget* parent, ProviderContainer& container, const ProfileIdentityScope& scope,
        brivanta::facade::speech::VoiceIdentitySubjectKind subject, const QString& guestId = {});

    VoiceEnrollmentDialog(QWidget* parent, std::unique_ptr<VoiceEnrollmentFlow> flow,
        brivanta::facade::speech::VoiceIdentitySubjectKind subject);

    VoiceEnrollmentFlow& flow() const { return *flow_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Parts;
    VoiceEnrollmentDialog(QWidget* parent, std::unique_ptr<VoiceEnrollmentFlow> flow, Parts parts,
        brivanta::facade::speech::VoiceIdentitySubjectKind subject);
    void render();

    std::unique_ptr<VoiceEnrollmentFlow> flow_;
    QCheckBox* consent_;
    QProgressBar* progress_;
    QLabel* stage_;
    QLabel* failure_;
    QPushButton* cancel_;
    QPushButton* start_;
};

// The dependencies on the app's voice session and the scope's page state holder.
VoiceEnrollmentDependencies voiceEnrollmentDependencies(ProviderContainer& container, const ProfileIdentityScope& scope);

} // namespace tolvane
