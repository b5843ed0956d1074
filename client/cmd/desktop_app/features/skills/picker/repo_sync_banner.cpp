/*
 * Builds its children once from a snapshot of the sync state, so a new state needs a new banner.
 * The constructor settles on a collapsed, running or failed form, and paintEvent() later picks the
 * frame colours from the stored status.
 */
#include "features/skills/picker/repo_sync_banner.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

RepoSyncBanner::RepoSyncBanner(const RepoSyncState& state, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), status_(state.status)
{
    setObjectName(QStringLiteral("llm_skill_picker_sync_banner"));
    const bool failed = status_ == RepoSyncStatus::failed;
    if (!state.isRunning() && !failed) {
        // The explicit hide() matters as well as the height: Qt does not show an explicitly hidden
        // child together with its parent. text_ stays empty here.
        setFixedHeight(0);
        hide();
        return;
    }
    // A function of the theme rather than a fixed colour; it copies `failed` because it can be
    // called after the constructor has returned.
    const ColorFn tone = [failed](const ThemeData& theme) {
        return failed ? statusVisualOf(theme).errorText : statusVisualOf(theme).infoText;
    };
    auto* line = rowLayout(this, {kPadding, kPadding, kPadding, kPadding}, kGap);
    if (failed) {
        line->addWidget(glyphLabel(QStringLiteral("cloud_off"), kIconSize, tone), 0, Qt::AlignTop);
        text_ = tolvane::tr(QStringLiteral("skill.picker.sync_failed_with_detail"), QStringLiteral("同步失败: {error}"),
            {{"error", state.message}});
    } else {
        line->addWidget(new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor()), 0, Qt::AlignTop);
        text_ = status_ == RepoSyncStatus::cloning
            ? tolvane::tr(QStringLiteral("skill.picker.sync_downloading"), QStringLiteral("正在下载社区技能..."))
            : tolvane::tr(QStringLiteral("skill.picker.sync_updating"), QStringLiteral("正在更新社区技能..."));
    }
    line->addWidget(themedElidedLabel(text_, 2, styleLook(&TextTheme::bodySmall, tone),
                        QStringLiteral("llm_skill_picker_sync_text")),
        1);
    if (failed) {
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("llm_skill_picker_sync_retry"));
        setButtonGlyph(retry, QStringLiteral("refresh"));
        // Push buttons in a QDialog are auto-default, so without this Enter pressed elsewhere in
        // the dialog could start a sync.
        retry->setAutoDefault(false);
        connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
            if (onRetry)
                onRetry();
        });
        line->addWidget(retry);
    }
}

void RepoSyncBanner::paintEvent(QPaintEvent*)
{
    if (!isVisible())
        return;
    const StatusVisualTheme& status = statusVisual(this);
    const bool failed = status_ == RepoSyncStatus::failed;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(failed ? status.errorBorder : status.infoBorder, 1));
    painter.setBrush(failed ? status.errorSurface : status.infoSurface);
    // Half a pixel of inset keeps the 1-wide outline inside the widget: at a width of 100 its
    // centre runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace tolvane
