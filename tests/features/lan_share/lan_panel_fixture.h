/*
 * Runs a fake node agent that serves a sample LAN and connects the LAN clients to it through one
 * shared channel. A test calls `makeContainer` first, since the container is null until then,
 * builds its widgets on that container and hands them to `show`. Calls and status streams from the
 * widgets then pass through the overridden providers to the clients and on to the fake server. The
 * container only borrows the clients, so teardown goes from the widgets inwards: views, pending
 * deletions, container, and last the calls still open.
 */
#pragma once

// What the console's panel tests share: the sample LAN on a fake node agent, the LAN clients on
// its channel in the providers' place, and a routing scope so the status streams open. Widgets
// made by a test go in `views`, which is emptied before the container goes.

#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/p2p_policy_providers.h"
#include "features/lan_share/state/network_settings_providers.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/fake_lan/sample_lan.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tolvane::test {

// Several rounds, because handling one event can post another. Deferred deletions are sent
// explicitly, as `processEvents` alone does not carry them out here.
inline void pumpPanelEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A left click at `at` (the centre by default) sent straight to the widget, whatever window
// manager state the test display is in.
inline void clickWidget(QWidget* widget, QPoint at = {})
{
    // `isNull` is true for (0, 0), so that point means the centre as well; a click near the top
    // left corner needs at least one non-zero coordinate.
    const QPointF point = at.isNull() ? QPointF(widget->rect().center()) : QPointF(at);
    const QPointF global = widget->mapToGlobal(point);
    // The buttons argument is the state after the event: left held for the press, none for the
    // release.
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class LanPanelFixture : public ::testing::Test {
protected:
    LanPanelFixture()
    {
        lan.addTo(server);
        server.start();
        channels.channel = channelTo(server);
    }
    ~LanPanelFixture() override
    {
        // The widgets go while the container they were built on still exists, and the pump lets
        // their deferred deletions finish before it is reset. Draining comes last, while server
        // and channel are still alive as members.
        views.clear();
        pumpPanelEvents();
        container.reset();
        drainCalls(server, channels.channel);
    }

    void makeContainer(std::vector<Override> extra = {})
    {
        // The overrides carry plain pointers to the fixture's members. The stream functions below
        // capture these pointers by value, so they stay usable after this method returns. `p2p`
        // has no service override and is reached only through its status stream.
        const LanNodesGrpcService* n = &nodes;
        const NetworkStatusGrpcService* s = &network;
        const LanComputeGrpcService* c = &compute;
        const P2PMonitorGrpcService* p = &p2p;
        const LanGlobalConfigGrpcService* g = &global;
        const P2PSpacePolicyGrpcService* pp = &p2pPolicy;
        const SpacePolicyGrpcService* sp = &spacePolicy;
        const P2PEndpointGrpcService* ep = &endpoints;
        std::vector<Override> overrides{
            lanNodesServiceProvider.overrideWithValue(n),
            networkStatusServiceProvider.overrideWithValue(s),
            lanComputeServiceProvider.overrideWithValue(c),
            lanGlobalConfigServiceProvider.overrideWithValue(g),
            p2pSpacePolicyServiceProvider.overrideWithValue(pp),
            spacePolicyServiceProvider.overrideWithValue(sp),
            p2pEndpointServiceProvider.overrideWithValue(ep),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
            isLoggedInProvider.overrideWithValue(true),
            capabilityRoutingScopeProvider.overrideWithValue(
                CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1}),
            computeStatusStreamProvider.overrideWithValue(
                [c](LanStreamHandlers<ComputeStatusEvent> h) { return c->watchComputeStatus(std::move(h)); }),
            p2pStatusStreamProvider.overrideWithValue(
                [p](LanStreamHandlers<P2PStatus> h) { return p->watchP2PStatus(std::move(h)); }),
        };
        for (Override& o : extra)
            overrides.push_back(std::move(o));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
    }

    // Takes ownership, so the view must come from `new` and belong to nothing else. The returned
    // pointer is good until `views` is emptied.
    template <class W>
    W* show(W* view, int width = 900, int height = 700)
    {
        views.emplace_back(view);
        view->resize(width, height);
        view->show();
        return view;
    }

    SampleLanAgent lan;
    FakeNodeAgentServer server;
    // Must stay ahead of the clients, which are built from it in declaration order. It has no
    // channel at that moment; the constructor's body sets one once the server has started.
    SettableChannelProvider channels;
    LanNodesGrpcService nodes{channels};
    NetworkStatusGrpcService network{channels};
    LanComputeGrpcService compute{channels};
    P2PMonitorGrpcService p2p{channels};
    LanGlobalConfigGrpcService global{channels};
    P2PSpacePolicyGrpcService p2pPolicy{channels};
    SpacePolicyGrpcService spacePolicy{channels};
    P2PEndpointGrpcService endpoints{channels};
    std::unique_ptr<ProviderContainer> container;
    std::vector<std::unique_ptr<QWidget>> views;
};

} // namespace tolvane::test
