#pragma once

// The text tools by catalogue tool id ("doc_stats", "file_hash", "md_editor", "text_diff",
// "text_transform", "case_convert", "chinese_convert", "pinyin_convert", "text_clean", "line_sort",
// "width_convert"), for the document-tool catalogue and for the "/document-tools/text/:tool"
// route ("TextToolPage").
//
//   if (QWidget* page = createTextToolPage(id, feedback, io, [this] { pop(); })) push(page);

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class ProviderContainer;
class TextToolIo;

// None for an id that is not a text tool.
QWidget* createTextToolPage(const QString& toolId, AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io,
                            std::function<void()> onBack);

void registerTextToolsScreen(ProviderContainer& scope);

}  // namespace tolvane
