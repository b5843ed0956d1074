#include "features/speech/presentation/recognition/managed_recognition_phase_label.h"
#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
using Kind = ManagedRecognitionArtifactKind;

sp::ManagedMediaAssetRecognitionResult item(std::uint32_t index, sp::ManagedMediaAssetRecognitionStatus status,
    const std::string& preview = {})
{
    sp::ManagedMediaAssetRecognitionResult r;
    r.set_item_index(index);
    r.set_status(status);
    r.set_transcript_preview(preview);
    if (status == sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED) {
        r.mutable_error()->set_message("<b>node text</b>");
    }
    return r;
}

QStringList headings(const QWidget& view)
{
    QStringList texts;
    for (auto* label : view.findChildren<QLabel*>(QStringLiteral("media_recognition_result_heading"))) {
        texts << label->text();
    }
    return texts;
}

TEST(ManagedRecognitionResults, NothingBeforeTheFirstItem)
{
    ManagedRecognitionResults view(ManagedRecognitionState{}, {});
    EXPECT_EQ(view.sizeHint().height() <= 0 || view.maximumHeight() == 0, true);
    EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty());
}

TEST(ManagedRecognitionResults, CardsInIndexOrderWithTheirStatusAndArtifacts)
{
    ManagedRecognitionState state;
    state.phase = ManagedRecognitionPhase::completed;
    auto withSubtitle = item(2, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
    withSubtitle.mutable_subtitle_artifact()->set_asset_id("srt");
    auto withBoth = item(0, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED, "大家好 <i>hello</i>");
    withBoth.mutable_transcript_artifact()->set_asset_id("txt");
    withBoth.mutable_subtitle_artifact()->set_asset_id("srt");
    state.terminalResults.emplace(2, withSubtitle);
    state.terminalResults.emplace(0, withBoth);
    state.terminalResults.emplace(1, item(1, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED));
    state.terminalResults.emplace(3, item(3, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED));

    std::vector<std::pair<std::uint32_t, Kind>> requests;
    ManagedRecognitionResults view(state, [&](std::uint32_t index, Kind kind) { requests.emplace_back(index, kind); });
    view.resize(480, 600);
    view.show();
    QApplication::processEvents();

    EXPECT_EQ(view.accessibleName(), QStringLiteral("识别结果，共 4 项"));
    EXPECT_EQ(headings(view), (QStringList{QStringLiteral("第 1 项 · 识别成功"), QStringLiteral("第 2 项 · 识别失败"),
                                   QStringLiteral("第 3 项 · 识别成功"), QStringLiteral("第 4 项 · 已取消")}));

    const auto errors = view.findChildren<QLabel*>(QStringLiteral("media_recognition_result_error"));
    ASSERT_EQ(errors.size(), 1);   // the failed item only, never the cancelled one
    EXPECT_EQ(errors[0]->text(), QStringLiteral("识别失败：请检查 Node 服务后重试"));

    const auto previews = view.findChildren<QLabel*>(QStringLiteral("media_recognition_result_preview"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(previews[0]->textInteractionFlags() & Qt::TextSelectableByMouse);

    auto* transcript0 = view.findChild<QPushButton*>(QStringLiteral("media_recognition_transcript_artifact_0"));
    auto* subtitle0 = view.findChild<QPushButton*>(QStringLiteral("media_recognition_subtitle_artifact_0"));
    auto* subtitle2 = view.findChild<QPushButton*>(QStringLiteral("media_recognition_subtitle_artifact_2"));
    ASSERT_TRUE(transcript0 && subtitle0 && subtitle2);
    EXPECT_FALSE(view.findChild<QPushButton*>(QStringLiteral("media_recognition_transcript_artifact_2")));
    EXPECT_EQ(transcript0->text(), QStringLiteral("完整转写（审批待开放）"));
    EXPECT_LT(transcript0->x(), subtitle0->x());   // the transcript comes first
    subtitle2->click();
    transcript0->click();
    EXPECT_EQ(requests, (std::vector<std::pair<std::uint32_t, Kind>>{{2, Kind::subtitle}, {0, Kind::transcript}}));

    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(shot.height(), 0);
}

TEST(ManagedRecognitionResults, ASuccessfulItemWithoutPreviewOrArtifactsShowsOnlyItsHeading)
{
    ManagedRecognitionState state;
    state.terminalResults.emplace(0, item(0, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED));
    ManagedRecognitionResults view(state, {});
    EXPECT_EQ(headings(view).size(), 1);
    EXPECT_TRUE(view.findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(view.findChildren<QLabel*>(QStringLiteral("media_recognition_result_preview")).isEmpty());
}

TEST(ManagedRecognitionPhaseLabel, EveryPhaseHasItsText)
{
    using P = ManagedRecognitionPhase;
    const std::pair<P, const char*> labels[] = {{P::idle, "等待开始"}, {P::adopting, "正在准备文件"}, {P::queued, "等待识别"},
        {P::running, "正在识别"}, {P::cancelling, "正在取消"}, {P::completed, "识别完成"}, {P::failed, "识别失败"},
        {P::cancelled, "已取消"}};
    for (const auto& [phase, text] : labels) {
        EXPECT_EQ(managedRecognitionPhaseLabel(phase), QString::fromUtf8(text));
    }
}

} // namespace
} // namespace tolvane
