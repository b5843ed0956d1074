#include "features/document_tools/presentation/widgets/document_tool_style.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"

#include <QToolButton>

namespace tolvane::document_tools {

ToolRunProgressStyle documentProgressStyle()
{
    return percentAtEndProgressStyle();
}

ToolResultCard* documentResultCard(FileResult result, QWidget* parent)
{
    result.keys = {.message = QStringLiteral("document_tools_result_message"),
                   .detail = QStringLiteral("document_tools_result_detail"),
                   .close = QStringLiteral("document_tools_result_close"),
                   .open = QStringLiteral("document_tools_result_open"),
                   .folder = QStringLiteral("document_tools_result_folder")};
    return fileResultCard(std::move(result), parent);
}

QToolButton* clearOutputButton(const QString& key, std::function<void()> onClear)
{
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                tr(QStringLiteral("document_tools.clear"), QStringLiteral("清空")), key);
    QObject::connect(clear, &QToolButton::clicked, clear, std::move(onClear));
    return clear;
}

}  // namespace tolvane::document_tools
