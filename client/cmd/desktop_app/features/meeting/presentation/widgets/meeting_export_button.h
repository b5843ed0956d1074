#pragma once

// The export menu of the summary panel: Markdown, plain text, SRT and JSON, in that order. The
// node agent writes the files into the folder the user picks; the paths it names are shown.

#include "brivanta/facade/meeting/meeting_summary.pb.h"

#include <QCoro/QCoroTask>
#include <QToolButton>

#include <optional>

namespace tolvane {

class ProviderContainer;

// "md", "txt", "srt", "json"; anything else is plain text.
brivanta::facade::meeting::MeetingExportFormat meetingExportFormat(const QString& value);

class MeetingExportButton : public QToolButton {
    Q_OBJECT
public:
    MeetingExportButton(ProviderContainer& scope, std::optional<QString> meetingId, QWidget* parent = nullptr);

    // The meeting the menu exports from now on; an export already asked for keeps its own.
    void setMeeting(std::optional<QString> meetingId);
    static QStringList menuValues();
    QCoro::Task<void> exportAs(QString value);

private:
    ProviderContainer& scope_;
    std::optional<QString> meetingId_;
};

} // namespace tolvane
