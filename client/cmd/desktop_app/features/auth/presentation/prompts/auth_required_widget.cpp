/*
 * Holds the content and the prompt as two pages of one stack. follow() picks the page from
 * isLoggedInProvider, at construction and on each authStatusProvider notification.
 */
#include "features/auth/presentation/prompts/auth_required_widget.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "features/auth/presentation/prompts/full_page_login_prompt.h"

#include <QStackedLayout>

namespace tolvane {

AuthRequiredWidget::AuthRequiredWidget(const QString& featureName, QWidget* content, ProviderContainer& scope,
                                       QWidget* parent)
    : QWidget(parent), scope_(scope), stack_(new QStackedLayout(this)), content_(content ? content : new QWidget),
      prompt_(new FullPageLoginPrompt(featureName, scope))
{
    stack_->addWidget(content_);
    stack_->addWidget(prompt_);
    statusWatch_ = scope_.listen(authStatusProvider, this, [this] { follow(); });
    // QStackedLayout starts on the first page added, content_, so a guest needs this call to begin
    // on the prompt.
    follow();
}

bool AuthRequiredWidget::showsPrompt() const
{
    return stack_->currentWidget() == prompt_;
}

void AuthRequiredWidget::follow()
{
    stack_->setCurrentWidget(scope_.read(isLoggedInProvider) ? content_ : prompt_);
}

}  // namespace tolvane
