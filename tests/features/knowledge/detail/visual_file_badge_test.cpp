// The visual file badge: its text per phase without a translation (the ready count in the
// default), while loading and after a failed poll; a tile shows the line only when given a status.

#include "features/knowledge/presentation/files/kb_file_tile.h"
#include "features/knowledge/presentation/visual/visual_file_badge.h"

#include "core/i18n/tr.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tolvane::test {
namespace {

// Checks the badge's wording for each polling result and then that a file tile carries the badge
// when its inputs hold a status. The helper wraps a phase and a count into a loaded value, while
// loading and error are built directly in the table. The tile's text is compared with the same
// function the first test pins down.
AsyncValue<VisualFileStatus> phase(VisualFilePhase p, int count = 0)
{
    return AsyncValue<VisualFileStatus>::data(VisualFileStatus{"f-1", p, count});
}

TEST(VisualFileBadgeTest, TextPerPhaseLoadingAndError)
{
    // Clearing the table makes the built-in default texts apply, and those are what the rows spell
    // out.
    setEffectiveTranslationTable(nullptr);
    // The count appears in the ready text alone, and a count of 0 is still written out. The
    // exception's message "poll" does not show up in the error text.
    const struct {
        AsyncValue<VisualFileStatus> status;
        const char* text;
    } rows[] = {
        {AsyncValue<VisualFileStatus>::loading(), "视觉索引：正在查询"},
        {AsyncValue<VisualFileStatus>::error(std::make_exception_ptr(std::runtime_error("poll"))), "视觉索引：状态读取失败"},
        {phase(VisualFilePhase::disabled), "视觉索引：未开启"},
        {phase(VisualFilePhase::pending), "视觉索引：等待索引"},
        {phase(VisualFilePhase::processing), "视觉索引：索引中"},
        {phase(VisualFilePhase::ready, 0), "视觉索引：已就绪（0 个图片/页面）"},
        {phase(VisualFilePhase::ready, 12), "视觉索引：已就绪（12 个图片/页面）"},
        {phase(VisualFilePhase::failed), "视觉索引：失败，请重新导入"},
        {phase(VisualFilePhase::cancelled), "视觉索引：已取消，可重新导入"},
        {phase(VisualFilePhase::notApplicable), "视觉索引：不适用"},
        {phase(VisualFilePhase::stale), "视觉索引：已过期，请重新导入"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(visualFileBadgeText(row.status), QString::fromUtf8(row.text)) << row.text;
}

TEST(VisualFileBadgeTest, ATileShowsTheLineOnlyWithAStatus)
{
    KBFileTile::Inputs inputs;
    inputs.file.fileRecordId = QStringLiteral("f-1");
    inputs.file.fileName = QStringLiteral("scan.pdf");
    auto bare = std::make_unique<KBFileTile>(inputs);
    // Without a status no badge widget is created at all, not even a hidden one.
    EXPECT_EQ(bare->findChild<QLabel*>(QStringLiteral("kb_visual_file_badge")), nullptr);
    // The same inputs plus a status give the badge, so the status is what makes the difference.
    inputs.visualStatus = phase(VisualFilePhase::ready, 3);
    auto tile = std::make_unique<KBFileTile>(inputs);
    auto* badge = tile->findChild<QLabel*>(QStringLiteral("kb_visual_file_badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), visualFileBadgeText(phase(VisualFilePhase::ready, 3)));
}

} // namespace
} // namespace tolvane::test
