#include "features/sidebar/state/voice_interaction_project_resolver.h"

#include "features/sidebar/state/thread_query_providers.h"

#include "features/chat/projects/project_providers.h"

#include "core/state/ref.h"
#include "core/utils/app_errors.h"
#include "core/workspace/active_space_providers.h"

#include <memory>

namespace tolvane {

namespace {

[[noreturn]] void throwResolverGone() { throw StateError(QStringLiteral("语音工作区解析期间 Space 已切换")); }

} // namespace

const Provider<VoiceInteractionProjectResolver> voiceInteractionProjectResolverProvider{
    "voiceInteractionProjectResolverProvider", [](Ref& ref) {
        // The list and the space are read at the call: a resolver kept by a caller past its
        // scope refuses instead of reaching a disposed list.
        auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });
        return VoiceInteractionProjectResolver(
            [ref, alive](QString providerId, QString expectedSpaceId) mutable -> QCoro::Task<ChatProject> {
                if (!*alive)
                    throwResolverGone();
                VoiceInteractionResolutionHooks hooks;
                hooks.activeSpaceId = [ref, alive]() mutable { return *alive ? ref.peek(activeSpaceIdProvider) : QString(); };
                // The task list and tree watch the project's revision, and the sidebar projection
                // watches the task lists, so raising it reloads all three.
                hooks.threadViewsChanged = [ref, alive](const QString& projectId) mutable {
                    if (*alive)
                        ref.read(threadViewsRevisionProvider).invalidate(projectId);
                };
                return ref.read(projectListProvider)
                    .resolveVoiceInteractionProject(std::move(expectedSpaceId), std::move(providerId), std::move(hooks));
            });
    },
    {&projectListProvider, &activeSpaceIdProvider, &threadViewsRevisionProvider}};

} // namespace tolvane
