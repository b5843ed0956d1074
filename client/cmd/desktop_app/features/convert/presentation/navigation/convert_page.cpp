#include "features/convert/presentation/navigation/convert_page.h"

#include "features/convert/presentation/catalogue/convert_catalogue.h"
#include "features/convert/presentation/catalogue/convert_full_page.h"
#include "features/convert/presentation/navigation/convert_tool_pages.h"

#include "features/image_tools/presentation/widgets/image_tool_pickers.h"
#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/tool_page_stack.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

ConvertPage::ConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<ImageToolPicker> picker, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("convert_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    catalogue_ = new ConvertFullPage([this](const QString& id) { openTool(id); });
    stack_ = new ToolPageStack(catalogue_);
    column->addWidget(stack_);
}

QWidget* ConvertPage::topPage() const
{
    return stack_->top();
}

int ConvertPage::depth() const
{
    return stack_->depth();
}

void ConvertPage::push(QWidget* page)
{
    stack_->push(page);
}

void ConvertPage::pop()
{
    stack_->pop();
}

bool ConvertPage::openTool(const QString& id)
{
    QPointer<ConvertPage> self(this);
    const auto back = [self] {
        if (self) {
            self->pop();
        }
    };
    if (QWidget* page = buildConvertToolPage(id, ConvertToolContext{feedback_, picker_, back})) {
        push(page);
        return true;
    }
    feedback_.warning(tolvane::tr(QStringLiteral("feedback.tool_not_implemented"), QStringLiteral("未实现的工具: {tool}"),
                         {{QStringLiteral("tool"), id}}));
    return false;
}

void registerConvertScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("ConvertPage"), [&scope](const RouteMatch&, AppRouter&) {
        return new ConvertPage(scope.read(appFeedbackProvider), scope.read(imageToolPickerProvider));
    });
}

}  // namespace tolvane
