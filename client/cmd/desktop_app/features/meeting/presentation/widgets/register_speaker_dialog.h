#pragma once

// Pre-registers a speaker: a name (required, trimmed) and an optional voice sample, read off the
// UI thread and sent as it is with the sample rate 16000. Closes only after a registration the
// node agent accepted.

#include "features/meeting/domain/models/speaker_sample.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class CircularProgress;
class MeetingSpeakerRegistration;
class ProviderContainer;

class RegisterSpeakerDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static RegisterSpeakerDialog* open(ProviderContainer& scope, QWidget* parent, QString meetingId,
        std::function<void()> onRegistered);

    QLineEdit* nameField() const { return name_; }
    QPushButton* sampleButton() const { return pick_; }
    QPushButton* registerButton() const { return register_; }
    QCoro::Task<void> pickSample();
    // Sends the name and the sample unless one is under way; an empty name is refused here.
    void submit();

private:
    struct Parts;
    RegisterSpeakerDialog(ProviderContainer& scope, QWidget* parent, QString meetingId,
        std::function<void()> onRegistered, Parts parts);
    void setRegistering(bool registering);

    ProviderContainer& scope_;
    QString meetingId_;
    std::function<void()> onRegistered_;
    QLineEdit* name_;
    QPushButton* pick_;
    QWidget* formatHint_;
    QPushButton* cancel_;
    QPushButton* register_;
    CircularProgress* busy_;
    std::optional<SpeakerSample> sample_;
    MeetingSpeakerRegistration* registration_ = nullptr;
};

} // namespace tolvane
