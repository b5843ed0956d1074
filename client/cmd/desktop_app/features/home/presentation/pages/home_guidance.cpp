/*
 * Builds the first-task card and supplies the location that each of its four steps opens. A click
 * on a step asks HomeFirstTaskRoutes for the location and hands it to the `go` callback. Progress
 * runs the other way: the shared controller is read once for the start and again after each of its
 * change signals.
 */
#include "features/home/presentation/pages/home_guidance.h"

#include "core/i18n/tr.h"
#include "core/router/app_location.h"
#include "core/state/provider_container.h"
#include "features/onboarding/state/first_task_progress_controller.h"
#include "features/onboarding/presentation/widgets/first_task_path_card.h"

namespace tolvane {

QString HomeFirstTaskRoutes::import()
{
    return QStringLiteral("/knowledge-base");
}

QString HomeFirstTaskRoutes::search()
{
    return QStringLiteral("/file-index");
}

QString HomeFirstTaskRoutes::ask()
{
    // Only prefills the workbench's composer; nothing is sent.
    const QString prompt = tolvane::tr(QStringLiteral("home.core.ask.example_prompt"),
                                       QStringLiteral("请总结我刚导入的资料，并列出引用来源。"));
    // Put together at the click, not when the card is built, so the prompt is in the language in
    // force at that moment.
    return AppLocation{QStringLiteral("/llm"), {{QStringLiteral("prompt"), prompt}}}.toString();
}

QString HomeFirstTaskRoutes::saveResult()
{
    return QStringLiteral("/llm");
}

FirstTaskPathCard* buildFirstTaskCard(ProviderContainer& scope, const HomePage::Go& go)
{
    auto* card = new FirstTaskPathCard({[go] { go(HomeFirstTaskRoutes::import()); },
                                        [go] { go(HomeFirstTaskRoutes::search()); },
                                        [go] { go(HomeFirstTaskRoutes::ask()); },
                                        [go] { go(HomeFirstTaskRoutes::saveResult()); }});
    auto& controller = scope.read(firstTaskProgressControllerProvider);
    card->setProgress(controller.progressOrEmpty());
    // The card is the context object, so Qt drops the connection when the card is destroyed and
    // the lambda cannot reach a deleted card.
    QObject::connect(&controller, &NotifierBase::changed, card,
                     [card, &controller] { card->setProgress(controller.progressOrEmpty()); });
    return card;
}

}  // namespace tolvane
