#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kTitleGap = 8;
constexpr int kCardGap = 8;
}

ManagedRecognitionResults::ManagedRecognitionResults(const ManagedRecognitionState& state,
    ManagedRecognitionResultCard::ArtifactRequest onArtifact, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("media_recognition_results"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    if (state.terminalResults.empty()) {
        setFixedSize(0, 0);
        return;
    }
    column->setSpacing(kCardGap);
    setAccessibleName(tolvane::tr(QStringLiteral("video_tools.subtitle_generate.results_semantics"), QStringLiteral("识别结果，共 {count} 项"),
        {{QStringLiteral("count"), static_cast<qulonglong>(state.terminalResults.size())}}));

    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result"), QStringLiteral("生成结果")),
        styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("media_recognition_results_title")));
    column->addSpacing(kTitleGap - kCardGap);
    // The map is ordered by index, whatever order the items finished in.
    for (const auto& [index, result] : state.terminalResults) {
        column->addWidget(new ManagedRecognitionResultCard(index, result, onArtifact, this));
    }
}

} // namespace tolvane
