#pragma once

// Builds the page of a convert tool by its catalogue id; null for an id without a page yet.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;

struct ConvertToolContext {
    AppFeedbackNotifier& feedback;
    std::shared_ptr<FilePicker> picker;
    std::function<void()> onBack;
};

QWidget* buildConvertToolPage(const QString& id, const ConvertToolContext& context);

}  // namespace tolvane
