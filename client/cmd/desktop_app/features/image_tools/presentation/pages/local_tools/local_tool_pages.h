#pragma once

// The pages of the local image tools (resize, crop, rotate and the others as they land), made
// for a catalogue id; nothing for an id that is not one of theirs.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

QWidget* createLocalImageToolPage(const QString& id, AppFeedbackNotifier& feedback,
                                  const std::shared_ptr<FilePicker>& picker, const std::function<void()>& onBack);

}  // namespace tolvane
