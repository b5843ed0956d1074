#pragma once

// Maps a catalogue tool id to its page: the PDF tools first, then the general ones (Word, Excel,
// PowerPoint, Markdown, text tools, document information). Null for an id neither knows.
// The text tools open their own pages when the context carries their platform seam; tools whose
// pages have not landed yet open a placeholder page in the tool's frame.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ProviderContainer;
class TextToolIo;

struct DocumentToolContext {
    AppFeedbackNotifier& feedback;
    std::shared_ptr<FilePicker> picker;
    std::function<void()> back;  // closes the tool page
    std::shared_ptr<TextToolIo> textIo = {};
    ProviderContainer* scope = nullptr;  // the signed-in state; none: the space "public"
};

QWidget* buildPdfTool(const QString& id, const DocumentToolContext& context);
QWidget* buildDocumentTool(const QString& id, const DocumentToolContext& context);

}  // namespace tolvane
