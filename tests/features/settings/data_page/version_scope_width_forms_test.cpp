// The version scope page takes its compact, medium and wide forms in place: the scope cards stand
// side by side from 900, a capability's chip goes under its text below 600.

#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/settings/data_page/scope/version_scope_and_data_page.h"
#include "features/settings/developer/state/developer_settings.h"

#include "core/i18n/language_settings_gateway.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_switch.h"
#include "testing/width_forms/width_form_probe.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <map>

namespace tolvane {
namespace {

// Holds nothing: a read finds no stored value and a write reports success but is forgotten, so the
// page loads its settings without a node agent.
class NoSettings final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> setSetting(QString, QString) override { co_return true; }
};

// The case table below is built before a fixture exists, so its page builders can't capture a
// container. They go through the static pointer instead, which is set only while a fixture lives.
class VersionScopeWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {
protected:
    VersionScopeWidthForms() { current = &scope; }
    ~VersionScopeWidthForms() override { current = nullptr; }

    NoSettings settings;
    // Declared after the gateway because the override holds a plain pointer to it; members are
    // destroyed in reverse, so the container goes first.
    ProviderContainer scope{{userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings))}};

public:
    static inline ProviderContainer* current = nullptr;
};

QPoint at(QWidget* view, QWidget* widget)
{
    // EXPECT and not ASSERT, since the function returns a value: a missing widget is reported and
    // counts as the point (0, 0).
    EXPECT_NE(widget, nullptr);
    return widget ? widget->mapTo(view, QPoint()) : QPoint();
}

void expectScopeForm(QWidget* view, int width)
{
    auto* core = view->findChild<QWidget*>(QStringLiteral("version_scope_core_card"));
    auto* remote = view->findChild<QWidget*>(QStringLiteral("version_scope_remote_card"));
    // Compares two truths, so both directions are tested: at 1000 the cards must share a top edge,
    // at 760 they must not.
    EXPECT_EQ(width >= 900, at(view, core).y() == at(view, remote).y()) << "the scope cards side by side";
    auto* tile = view->findChild<QWidget*>(QStringLiteral("version_scope_processing_local"));
    ASSERT_NE(tile, nullptr);
    QLabel* chip = nullptr;
    for (QLabel* label : tile->findChildren<QLabel*>()) {
        if (label->property("role") == QStringLiteral("chip"))
            chip = label;
    }
    ASSERT_NE(chip, nullptr);
    // Also holds both ways: at 520 the chip starts at the tile's left edge, at 700 it must stand
    // further in.
    EXPECT_EQ(width < 600, chip->mapTo(tile, QPoint()).x() == 0) << "the chip under the text, at its start";
}

TEST_P(VersionScopeWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

bool loaded(QWidget* view)
{
    auto* toggle = view->findChild<AppSwitch*>(QStringLiteral("version_scope_experimental_switch"));
    return toggle && toggle->isEnabled();
}

// Each pair of widths lies around one limit: 760 and 1000 around 900, 520 and 700 around 600.
INSTANTIATE_TEST_SUITE_P(Views, VersionScopeWidthForms,
    ::testing::Values(test::WidthFormCase{"scope_cards", [] { return new VersionScopeAndDataPage(*VersionScopeWidthForms::current); },
                          760, 1000, expectScopeForm, false, false, loaded},
        test::WidthFormCase{"scope_chips", [] { return new VersionScopeAndDataPage(*VersionScopeWidthForms::current); }, 520,
            700, expectScopeForm, false, false, loaded}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
