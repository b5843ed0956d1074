/*
 * Draws one result of a managed recognition as a card. The constructor builds every part once, in
 * a fixed order, and then calls showResult, which fills in the texts and hides the parts the
 * result has no use for; later results go through showResult alone. The index given at
 * construction stays with the card: it numbers the heading, completes the button keys and goes
 * back to the caller with an artifact click.
 */
#include "features/speech/presentation/recognition/managed_recognition_result_card.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Sizes of the results card.
constexpr int kPadding = 12;
// Used between the rows of the card and, in both directions, between the artifact buttons.
constexpr int kGap = 8;

// Any status other than succeeded and cancelled gets the failed text, so a value not listed here
// still has a label.
QString statusText(sp::ManagedMediaAssetRecognitionStatus status)
{
    switch (status) {
    case sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED:
        return tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result_succeeded"), QStringLiteral("识别成功"));
    case sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED:
        return tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result_cancelled"), QStringLiteral("已取消"));
    default:
        return tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result_failed"), QStringLiteral("识别失败"));
    }
}

} // namespace

ManagedRecognitionResultCard::ManagedRecognitionResultCard(std::uint32_t index, const sp::ManagedMediaAssetRecognitionResult& result,
    ArtifactRequest onArtifact, QWidget* parent)
    : QFrame(parent), index_(index)
{
    setProperty("role", QStringLiteral("card"));   // the theme's card: fill, radius and border
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, kGap);

    heading_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()), QStringLiteral("media_recognition_result_heading"));
    heading_->setAccessibleName(QString());   // the card speaks for it
    column->addWidget(heading_);

    // The node's own error text is never shown.
    const QString reason = tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result_error_unknown"),
        QStringLiteral("请检查 Node 服务后重试"));
    // The text does not depend on the result, so it is set once here and showResult only switches
    // its visibility.
    error_ = themedLabel(tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result_error_summary"),
                             QStringLiteral("识别失败：{message}"), {{QStringLiteral("message"), reason}}),
        styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)), QStringLiteral("media_recognition_result_error"));
    column->addWidget(error_);

    preview_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("media_recognition_result_preview"));
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(preview_);

    // The buttons have a widget of their own so that the whole row can be hidden, leaving no gap
    // in the column when there is no artifact.
    artifacts_ = new QWidget(this);
    auto* buttons = new FlowLayout(kGap, kGap, artifacts_);
    // Capturing by reference works because the helper runs only inside the constructor. The click
    // handler outlives it and therefore copies the callback, the index and the kind.
    auto addButton = [&](AppIcon icon, const QString& text, const QString& key, ManagedRecognitionArtifactKind kind) {
        // With index 2 the transcript key ends in artifact_2, which keeps the keys of different
        // cards apart.
        auto* button = appButton(ButtonVariant::outlined, text, key + QString::number(index), artifacts_);
        setButtonIcon(button, icon);
        connect(button, &QPushButton::clicked, this, [onArtifact, index, kind] {
            // Calling an empty std::function throws, so without a callback a click does nothing.
            if (onArtifact) {
                onArtifact(index, kind);
            }
        });
        buttons->addWidget(button);
        return button;
    };
    transcript_ = addButton(AppIcon::article,
        tolvane::tr(QStringLiteral("video_tools.subtitle_generate.transcript_artifact"), QStringLiteral("完整转写（审批待开放）")),
        QStringLiteral("media_recognition_transcript_artifact_"), ManagedRecognitionArtifactKind::transcript);
    subtitle_ = addButton(AppIcon::subtitles,
        tolvane::tr(QStringLiteral("video_tools.subtitle_generate.subtitle_artifact"), QStringLiteral("字幕产物（审批待开放）")),
        QStringLiteral("media_recognition_subtitle_artifact_"), ManagedRecognitionArtifactKind::subtitle);
    column->addWidget(artifacts_);
    showResult(result);
}

void ManagedRecognitionResultCard::showResult(const sp::ManagedMediaAssetRecognitionResult& result)
{
    // The index counts from 0 and the heading from 1, so index 0 reads 第 1 项. Widening before the
    // addition keeps the highest 32-bit index from wrapping to 0.
    const QString item = tolvane::tr(QStringLiteral("video_tools.subtitle_generate.result_item"), QStringLiteral("第 {index} 项"),
        {{QStringLiteral("index"), static_cast<qulonglong>(index_) + 1}});
    const QString status = statusText(result.status());
    heading_->setText(joinedParts({item, status}, QStringLiteral(" · ")));
    // The heading has no accessible name of its own, so the card's name has to be renewed with
    // every result.
    setAccessibleName(joinedPhrases({item, status}));
    // Visibility is set both ways from here on, since an earlier result may have left a part shown
    // or hidden.
    error_->setVisible(result.status() == sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED);
    preview_->setText(QString::fromStdString(result.transcript_preview()));
    preview_->setVisible(!result.transcript_preview().empty());
    transcript_->setVisible(result.has_transcript_artifact());
    subtitle_->setVisible(result.has_subtitle_artifact());
    artifacts_->setVisible(result.has_transcript_artifact() || result.has_subtitle_artifact());
}

} // namespace tolvane
