/*
 * Feeds a LanResultDialog from a scripted source and checks when its retry button can be used and
 * how the passage is shown. Each test sets the source's public fields and emits changed(), on
 * which the dialog reads them again; a retry comes back as discard(), which puts the source into
 * loading.
 */
#include "core/widgets/feature_views/lan_result_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace tolvane {
namespace {

class FakeLanDetails final : public LanDetailSource {
public:
    LanDetailState state;
    std::optional<SearchAuthority> current;
    int discarded = 0;

    LanDetailState detail(const std::optional<SearchAuthority>&) const override { return state; }
    std::optional<SearchAuthority> currentAuthority() const override { return current; }
    // The phase is set before the signal, so a listener that reads detail() from its slot already
    // sees loading.
    void discard(const std::optional<SearchAuthority>&) override
    {
        ++discarded;
        state.phase = LanDetailState::Phase::loading;
        emit changed();
    }
};

TEST(LanResultDialog, RetryOnlyUnderTheSameAuthority)
{
    const SearchAuthority spaceA{QStringLiteral("p1"), 3, QStringLiteral("a")};
    // Differs from the first in its last field alone, so a comparison that left that field out
    // would keep retry enabled.
    const SearchAuthority spaceB{QStringLiteral("p1"), 3, QStringLiteral("b")};
    FakeLanDetails source;
    source.state.phase = LanDetailState::Phase::failed;
    source.current = spaceA;
    QWidget window;
    window.resize(800, 600);
    LanResultDialog dialog(&window, &source, spaceA);
    EXPECT_TRUE(dialog.retryButton()->isEnabled());

    source.current = spaceB;
    emit source.changed();
    EXPECT_FALSE(dialog.retryButton()->isEnabled());
    // click() does nothing on a disabled button, so the count stays 0.
    dialog.retryButton()->click();
    EXPECT_EQ(source.discarded, 0);

    source.current = spaceA;
    emit source.changed();
    dialog.retryButton()->click();
    EXPECT_EQ(source.discarded, 1);
    EXPECT_TRUE(dialog.retryButton()->isHidden());  // loading again

    source.state = {LanDetailState::Phase::loaded, {QStringLiteral("Doc"), QStringLiteral("<b>passage</b>")}};
    emit source.changed();
    auto* text = dialog.findChild<QLabel*>(QStringLiteral("search_lan_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("<b>passage</b>"));
    // Under QLabel's default automatic format the tags would be taken as bold text.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
}

TEST(LanResultDialog, NoAuthorityNeverRetries)
{
    FakeLanDetails source;
    source.state.phase = LanDetailState::Phase::failed;
    // The source's current authority is empty too, and two empty optionals compare equal, so
    // equality alone must not enable retry.
    LanResultDialog dialog(nullptr, &source, std::nullopt);
    EXPECT_FALSE(dialog.retryButton()->isEnabled());
}

}  // namespace
}  // namespace tolvane
