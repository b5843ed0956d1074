// The console's panels and pages take their width forms in place: the node tiles, the pool's
// badges, the capability grid, the audit's side panel, the relay tiles and the share grid keep
// their widgets from one form to the next.

#include "tests/features/lan_share/lan_panel_fixture.h"

#include "features/lan_share/presentation/audit/audit_list_pane.h"
#include "features/lan_share/presentation/audit/lan_compute_audit_page.h"
#include "features/lan_share/presentation/compute/compute_node_tile.h"
#include "features/lan_share/presentation/compute/compute_panel_format.h"
#include "features/lan_share/presentation/compute/compute_status_panel.h"
#include "features/lan_share/presentation/compute/model_pool_summary.h"
#include "features/lan_share/presentation/local_shares/local_shares_page.h"
#include "features/lan_share/presentation/policies/space_policy_controls.h"
#include "features/lan_share/presentation/relays/p2p_relay_endpoints_panel.h"
#include "features/lan_share/data/lan_share_path_grpc_service.h"

#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/text/elided_label.h"

#include "testing/width_forms/width_form_probe.h"

#include <QGridLayout>
#include <QTest>
#include <QLineEdit>

namespace tolvane {
namespace {

// Checks a table of views against the layout that a given width calls for. SetUp makes the
// provider container and publishes it through the static scope, from which most factories in the
// table build their view, so those may run only between SetUp and TearDown. The shared probe
// receives the whole case; the case's expect function is handed the view and a width, works out
// the form for that width and compares the live widgets with it. These functions look their
// widgets up afresh on each call and keep nothing between widths.
class LanWidthForms : public test::LanPanelFixture, public ::testing::WithParamInterface<test::WidthFormCase> {
protected:
    void SetUp() override
    {
        // The override takes a pointer to the service interface, and the object stays the
        // fixture's own. As a member, paths is already constructed when SetUp takes its address.
        const LanSharePathService* shares = &paths;
        makeContainer({lanSharePathServiceProvider.overrideWithValue(shares)});
        scope = container.get();
    }

    LanSharePathGrpcService paths{channels};
    void TearDown() override { scope = nullptr; }

public:
    // Static because the case table is built without a fixture object: its lambdas read the
    // pointer when they are called, not when the cases are registered. Public because those
    // lambdas stand outside the class.
    static inline ProviderContainer* scope = nullptr;
};

// Searches the whole subtree and gives nullptr unless a child has both the name and the type W, so
// the result also serves as a test of whether the widget is there yet.
template <class W = QWidget>
W* named(QWidget* view, const char* key)
{
    return view->findChild<W*>(QString::fromLatin1(key));
}

// Both corners are mapped into the view, since the widgets may have different parents. Tops must
// match exactly: (0, 10) and (120, 10) are beside each other, (0, 10) and (120, 14) are not. A
// null widget gives false.
bool beside(QWidget* view, QWidget* left, QWidget* right)
{
    return left && right && left->mapTo(view, QPoint()).y() == right->mapTo(view, QPoint()).y()
        && left->mapTo(view, QPoint()).x() < right->mapTo(view, QPoint()).x();
}

// Used both to fill the summary and to look up its badges, so the ids on the two sides cannot
// drift apart.
QList<ComputeModelPoolInfo> pools()
{
    QList<ComputeModelPoolInfo> made;
    for (const char* id : {"bge-small-zh-v1.5", "qwen2.5-7b-instruct-q4", "whisper-large-v3"}) {
        ComputeModelPoolInfo pool;
        pool.modelId = QString::fromLatin1(id);
        pool.totalReplicas = 2;
        pool.runningReplicas = 1;
        made << pool;
    }
    return made;
}

// Needs no container: the pools are set directly, and the explanation callback is a coroutine that
// finishes with an empty result.
QWidget* poolSummary()
{
    auto* summary = new ModelPoolSummary([](const ComputeModelPoolInfo&) -> QCoro::Task<ComputeScheduleExplanation> {
        co_return ComputeScheduleExplanation{};
    });
    summary->setPools(pools());
    return summary;
}

// The cast relies on the case's factory having made a ComputeStatusPanel. The case's 520 and 760
// lie on either side of the 600 limit.
void expectComputeForm(QWidget* view, int width)
{
    const bool compact = width < 600;
    auto* local = named<ComputeNodeTile>(view, "lan_compute_local_node");
    ASSERT_NE(local, nullptr);
    const QList<MetricStrip*> strips = local->findChildren<MetricStrip*>();
    ASSERT_GE(strips.size(), 2);
    // Equal left edges mean stacked strips. Comparing that with compact covers both forms: at 520
    // the edges must agree, at 760 they must differ.
    EXPECT_EQ(strips[0]->mapTo(local, QPoint()).x() == strips[1]->mapTo(local, QPoint()).x(), compact)
        << "the readings stand one under the other in the compact tile";
    auto* search = static_cast<ComputeStatusPanel*>(view)->searchField();
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so the wide form has to set a real limit and
    // the compact one has to lift it again.
    EXPECT_EQ(search->maximumWidth() == QWIDGETSIZE_MAX, compact) << "a compact search field takes the row";
}

void expectPoolForm(QWidget* view, int width)
{
    // The expected value comes from poolBadgeMaxWidth itself, so this checks that the badges
    // follow it, not the formula. It is cut to an int because widget widths are whole pixels.
    const int maxWidth = int(poolBadgeMaxWidth(width, width < 600));
    for (const ComputeModelPoolInfo& pool : pools()) {
        auto* badge = view->findChild<QWidget*>(QStringLiteral("lan_compute_pool_") + pool.modelId);
        ASSERT_NE(badge, nullptr) << pool.modelId.toStdString();
        EXPECT_EQ(badge->maximumWidth(), maxWidth) << pool.modelId.toStdString();
    }
}

void expectPolicyForm(QWidget* view, int width)
{
    // Each capability as wide as the grid of the width gives it, a longer name wider.
    const CapabilityGrid grid = capabilityGrid(width - 60);
    // The switches come in the order of the widget tree, and the first two are taken as neighbours
    // in one row, hence the need for at least two.
    const QList<AppSwitch*> switches = view->findChildren<AppSwitch*>();
    ASSERT_GE(switches.size(), 2);
    for (AppSwitch* toggle : switches) {
        // A range rather than one width, because a long name may widen its cell: the grid's item
        // width is the floor and 240 the ceiling.
        EXPECT_GE(toggle->parentWidget()->width(), int(grid.itemWidth)) << toggle->objectName().toStdString();
        EXPECT_LE(toggle->parentWidget()->width(), 240) << toggle->objectName().toStdString();
    }
    EXPECT_TRUE(beside(view, switches[0]->parentWidget(), switches[1]->parentWidget()));
}

void expectAuditForm(QWidget* view, int width)
{
    auto* page = static_cast<LanComputeAuditPage*>(view);
    // The rules see the width less 12, so 760 is judged as 748 and 1100 as 1088.
    const bool side = arrangeSidePanel(width - 12, SidePanelRules{}).beside;
    EXPECT_EQ(page->usesSidePanel(), side);
    auto* column = named(view, "lan_compute_audit_side");
    ASSERT_NE(column, nullptr);
    // The column must exist in both forms and is merely hidden in the narrow one. isVisibleTo
    // answers for the view even if the view itself is not shown.
    EXPECT_EQ(column->isVisibleTo(view), side);
}

void expectRelayForm(QWidget* view, int width)
{
    auto* tile = named(view, "p2p_relay_tile_relay-server-1");
    ASSERT_NE(tile, nullptr);
    auto* address = tile->findChild<ElidedLabel*>(QStringLiteral("p2p_relay_address"));
    ASSERT_NE(address, nullptr);
    // The narrow tile lets the address wrap further: six lines at 520, four at 760.
    EXPECT_EQ(address->maxLines(), width < 600 ? 6 : 4);
    auto* toggle = tile->findChild<AppSwitch*>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->mapTo(tile, QPoint()).x() == 0, width >= 600) << "the switch leads the wide row";
}

void expectSharesForm(QWidget* view, int width)
{
    auto* list = named(view, "lan_local_shares_list");
    ASSERT_NE(list, nullptr);
    auto* grid = list->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    // Columns and padding change at different limits, which is why this check serves two cases:
    // 560 gives one column and 12, 700 one column and 16, 900 two columns and 16.
    EXPECT_EQ(grid->columnCount(), width < 840 ? 1 : 2);
    const int padding = width < 600 ? 12 : 16;
    EXPECT_EQ(grid->contentsMargins(), QMargins(padding, padding, padding, padding));
}

// GoogleTest makes a new fixture for each case, so each one gets its own container and scope.
TEST_P(LanWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

// Where a case ends in a lambda, it tells whether the widgets its check reads have appeared. The
// pool summary has none, since its factory fills it at once.
INSTANTIATE_TEST_SUITE_P(Views, LanWidthForms,
    ::testing::Values(
        // Its status dot pulses.
        test::WidthFormCase{"compute_status_panel", [] { return new ComputeStatusPanel(*LanWidthForms::scope); }, 520, 760,
            expectComputeForm, false, true,
            [](QWidget* view) { return named<ComputeNodeTile>(view, "lan_compute_local_node") != nullptr; }},
        test::WidthFormCase{"model_pool_summary", poolSummary, 520, 760, expectPoolForm},
        test::WidthFormCase{"space_policy_panel", [] { return new SpaceCapabilityPolicyPanel(*LanWidthForms::scope); },
            1000, 1100, expectPolicyForm, false, false,
            [](QWidget* view) { return named<AppSwitch>(view, "lan_space_policy_file_share_switch") != nullptr; }},
        test::WidthFormCase{"compute_audit_page", [] { return new LanComputeAuditPage(*LanWidthForms::scope); }, 760, 1100,
            expectAuditForm, false, false,
            [](QWidget* view) {
                // Asks for a record tile, as the list pane alone does not show that records have
                // arrived.
                return !static_cast<LanComputeAuditPage*>(view)->listPane()->findChildren<AuditRecordTile*>().isEmpty();
            }},
        test::WidthFormCase{"relay_endpoints_panel", [] { return new P2PRelayEndpointsPanel(*LanWidthForms::scope); }, 520,
            760, expectRelayForm, false, false,
            [](QWidget* view) { return named(view, "p2p_relay_tile_relay-server-1") != nullptr; }},
        test::WidthFormCase{"local_shares_columns", [] { return new LocalSharesPage(*LanWidthForms::scope); }, 700, 900,
            expectSharesForm, false, false, [](QWidget* view) { return named(view, "lan_local_shares_list") != nullptr; }},
        test::WidthFormCase{"local_shares_compact", [] { return new LocalSharesPage(*LanWidthForms::scope); }, 560, 700,
            expectSharesForm, false, false, [](QWidget* view) { return named(view, "lan_local_shares_list") != nullptr; }}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
