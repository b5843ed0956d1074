#include "features/meeting/presentation/providers/meeting_folder_picker.h"

#include <QFileDialog>

namespace tolvane {

namespace {

class QtMeetingFolderPicker final : public MeetingFolderPicker {
public:
    QCoro::Task<std::optional<QString>> pickFolder(QString title, QWidget* parent) override
    {
        const QString path = QFileDialog::getExistingDirectory(parent, title);
        if (path.isEmpty())
            co_return std::nullopt;
        co_return path;
    }
    QCoro::Task<std::optional<QString>> pickAudioFile(QWidget* parent) override
    {
        const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(),
            QStringLiteral("Audio (*.wav *.mp3 *.ogg *.flac *.m4a *.raw *.pcm)"));
        if (path.isEmpty())
            co_return std::nullopt;
        co_return path;
    }
};

} // namespace

const Provider<std::shared_ptr<MeetingFolderPicker>> meetingFolderPickerProvider{"meetingFolderPickerProvider",
    [](Ref&) -> std::shared_ptr<MeetingFolderPicker> { return std::make_shared<QtMeetingFolderPicker>(); }};

} // namespace tolvane
