/*
 * Gives the meeting screens their file dialogs through meetingFolderPickerProvider. Both picks
 * await askFileDialog, differing only in its options, and pass the chosen paths through firstOf.
 */
#include "features/meeting/presentation/providers/meeting_folder_picker.h"

#include "core/widgets/dialogs/file_dialog.h"

namespace tolvane {

namespace {

class QtMeetingFolderPicker final : public MeetingFolderPicker {
public:
    QCoro::Task<std::optional<QString>> pickFolder(QString title, QWidget* parent) override
    {
        QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::folder, .title = title});
        co_return firstOf(co_await std::move(asking));
    }
    QCoro::Task<std::optional<QString>> pickAudioFile(QWidget* parent) override
    {
        QCoro::Task<QStringList> asking = askFileDialog(parent,
            {.filter = QStringLiteral("Audio (*.wav *.mp3 *.ogg *.flac *.m4a *.raw *.pcm)")});
        co_return firstOf(co_await std::move(asking));
    }

private:
    // An empty list becomes nullopt, and a longer one is cut to its first path: {"/a.wav",
    // "/b.wav"} gives "/a.wav". An empty optional is thus the one sign of no choice that callers
    // need to test.
    static std::optional<QString> firstOf(const QStringList& chosen)
    {
        return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.constFirst());
    }
};

} // namespace

const Provider<std::shared_ptr<MeetingFolderPicker>> meetingFolderPickerProvider{"meetingFolderPickerProvider",
    [](Ref&) -> std::shared_ptr<MeetingFolderPicker> { return std::make_shared<QtMeetingFolderPicker>(); }};

} // namespace tolvane
