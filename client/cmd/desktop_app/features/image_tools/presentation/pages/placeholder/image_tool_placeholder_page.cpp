/*
 * Builds a complete page in its constructor, with the tool's title, glyph and back action around a
 * fixed "coming soon" notice. Nothing changes afterwards; the tool's id is kept for the getter.
 */
#include "features/image_tools/presentation/pages/placeholder/image_tool_placeholder_page.h"

#include "features/image_tools/presentation/widgets/image_tool_layout.h"

#include "core/i18n/tr.h"
#include "core/widgets/empty_state.h"

#include <QVBoxLayout>

namespace tolvane {

ImageToolPlaceholderPage::ImageToolPlaceholderPage(const QString& toolId, const QString& title, const QString& glyph,
                                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), toolId_(toolId)
{
    // The id makes the object name distinct for each tool, so pages of this one class can be told
    // apart by name.
    setObjectName(QStringLiteral("image_tool_placeholder_") + toolId);
    auto* notice = new EmptyState(AppIcon::build,
                                  tolvane::tr(QStringLiteral("image_tools.placeholder.title"), QStringLiteral("即将推出")),
                                  tolvane::tr(QStringLiteral("image_tools.placeholder.message"),
                                              QStringLiteral("这个工具还在开发中，敬请期待。")));
    auto* column = new QVBoxLayout(this);
    // A layout has margins by default; without this the frame would sit inset from the page's
    // edges.
    column->setContentsMargins(0, 0, 0, 0);
    // The frame is created without a parent and becomes the page's child when added to its layout.
    column->addWidget(new ImageToolLayout({title, tolvane::tr(QStringLiteral("image_tools.placeholder.subtitle"), QStringLiteral("即将推出")),
                                           glyph, notice, nullptr, nullptr, std::move(onBack)}));
}

}  // namespace tolvane
