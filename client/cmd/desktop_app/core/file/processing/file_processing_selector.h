#pragma once

// The shared control with which the user chooses whether attached file content is parsed on this
// machine or sent to the chosen AI provider's own file service.
//
//   auto* selector = new FileProcessingSelector({.destination = destination, .selection = pages,
//                                                .onChanged = [this](FileProcessingChoice c) { ... }});
//   selector->setSettings(next);   // the owner's new settings; a cloud choice whose destination
//                                  // changed falls back to local and reports that once
//
// Automation keys: "file.processing.local" and "file.processing.cloud" on the two options.

#include "core/file/processing/file_processing_destination.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QRadioButton;

namespace tolvane {

struct FileProcessingSelectorSettings {
    std::optional<FileProcessingDestination> destination;
    QString selection;  // what the task will send
    std::function<void(FileProcessingChoice)> onChanged;
    bool enabled = true;
    FileProcessingMode mode = FileProcessingMode::local;
};

class FileProcessingSelector : public QWidget {
    Q_OBJECT

public:
    explicit FileProcessingSelector(FileProcessingSelectorSettings settings, QWidget* parent = nullptr);

    void setSettings(FileProcessingSelectorSettings settings);
    FileProcessingMode shownMode() const { return m_shownMode; }

private:
    bool hasValidDestination() const;
    bool cloudPossible() const;
    void select(FileProcessingMode mode);
    void render();

    FileProcessingSelectorSettings m_settings;
    FileProcessingMode m_shownMode = FileProcessingMode::local;
    QRadioButton* m_local;
    QLabel* m_localSubtitle;
    QRadioButton* m_cloud;
    QLabel* m_cloudSubtitle;
    QLabel* m_destinationLine;
    QLabel* m_selectionLine;
};

}  // namespace tolvane
