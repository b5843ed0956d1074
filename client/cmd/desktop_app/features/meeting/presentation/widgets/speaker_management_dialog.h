#pragma once

// The speakers of one meeting: rename, merge one into another, and pre-register a speaker by name
// and an optional voice sample. Everything shown comes from the node agent and is read again after
// every change; nothing is kept once the dialog closes.
//
//   SpeakerManagementDialog::open(scope, page, meetingId);

#include "features/meeting/domain/models/speaker_info.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <vector>

class QVBoxLayout;

namespace tolvane {

class MeetingSpeakersNotifier;
class ProviderContainer;

class SpeakerManagementDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static SpeakerManagementDialog* open(ProviderContainer& scope, QWidget* parent, QString meetingId);

    const std::vector<SpeakerInfo>& speakers() const;
    bool isLoading() const;
    QCoro::Task<void> loadSpeakers();
    QCoro::Task<void> rename(SpeakerInfo speaker, QString name);
    QCoro::Task<void> merge(SpeakerInfo source, SpeakerInfo target);
    void openRegister();

private:
    SpeakerManagementDialog(ProviderContainer& scope, QWidget* parent, QString meetingId, QWidget* content,
        QWidget* title);
    void refresh();
    void openEdit(const SpeakerInfo& speaker);
    void openMerge(const SpeakerInfo& source);

    ProviderContainer& scope_;
    QString meetingId_;
    QVBoxLayout* body_;
    MeetingSpeakersNotifier* speakers_ = nullptr;
};

} // namespace tolvane
