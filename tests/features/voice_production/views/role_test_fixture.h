/*
 * Runs the real services over a fake node and hands them to the widgets through a provider scope,
 * so a test scripts replies on the agent, drives a widget and reads back the recorded requests.
 * The host widget is attached to that scope and serves as parent for what a test opens. Replies
 * must be scripted before the widget asks for them.
 */
#pragma once

// A project's roles over the fake voice production node, with an LLM provider list, in a shown
// host: what the role dialogs and the role fields of the chapter editor need.

#include "features/voice_production/state/voice_production_providers.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_voice_production/fake_voice_production_agent.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tolvane::voice_production {

namespace role_test {
using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;
}

// Declaration order matters: each member uses those above it, and the host, destroyed first, takes
// its child widgets along while the scope is alive.
class RoleFixture : public ::testing::Test {
protected:
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service),
        llmProviderListProvider.overrideWith([](Ref&) {
            return std::make_unique<ProviderListNotifier>([]() -> QCoro::Task<QList<ProviderDetail>> {
                ProviderDetail llm;
                // The detection tests choose this id and expect it in the request.
                llm.providerId = QStringLiteral("llm1");
                llm.name = QStringLiteral("本地");
                co_return QList<ProviderDetail>{llm};
            }());
        })}};
    QWidget host;

    void SetUp() override
    {
        scope.attachTo(&host);
        host.resize(1000, 800);
        host.show();
    }

    // Sets names only, and replaces the fallback of an earlier call.
    void serveRoles(std::initializer_list<const char*> names)
    {
        role_test::fvp::ListRolesResponse list;
        for (const char* name : names) {
            list.add_roles()->set_role(name);
        }
        agent.editor.ListRolesReplies.setFallback(role_test::UnaryReply<role_test::fvp::ListRolesResponse>::success(list));
    }

    role_test::fvp::UpsertRoleResponse created(const char* name)
    {
        role_test::fvp::UpsertRoleResponse reply;
        reply.mutable_role()->set_role(name);
        return reply;
    }

    QString feedback() { return scope.read(appFeedbackProvider).state() ? scope.read(appFeedbackProvider).state()->message : QString(); }
};

} // namespace tolvane::voice_production
