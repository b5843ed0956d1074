#pragma once

// The meeting screens' file dialogs: the export folder and a speaker's voice sample. A cancel is
// an empty answer. Tests override meetingFolderPickerProvider with a scripted picker.

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

class MeetingFolderPicker {
public:
    virtual ~MeetingFolderPicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickFolder(QString title, QWidget* parent) = 0;
    // One audio file (wav, mp3, ogg, flac, m4a, raw, pcm); its path.
    virtual QCoro::Task<std::optional<QString>> pickAudioFile(QWidget* parent) = 0;
};

extern const Provider<std::shared_ptr<MeetingFolderPicker>> meetingFolderPickerProvider;

} // namespace tolvane
