#include "features/voice_production/presentation/pages/voice_project_card.h"

#include "features/voice_production/domain/models/project_progress.h"
#include "features/voice_production/presentation/pages/voice_project_keys.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QFrame>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

namespace {
constexpr int kPadding = 16;
constexpr int kChipIcon = 14;

QWidget* infoChip(const QString& glyph, const QString& text)
{
    auto* chip = new QWidget;
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 3);
    row->addWidget(glyphLabel(glyph, kChipIcon, onSurfaceVariant()));
    row->addWidget(themedLabel(text, sizeLook(12, 400, onSurfaceVariant())));
    return chip;
}

QLabel* statusChip(ProjectStatus status)
{
    ColorFn text = [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    if (status == ProjectStatus::failed) {
        text = [](const ThemeData& t) { return t.colorScheme.error; };
    } else if (status == ProjectStatus::splitting || status == ProjectStatus::processing
        || status == ProjectStatus::synthesizing || status == ProjectStatus::completed) {
        text = [](const ThemeData& t) { return t.colorScheme.primary; };
    }
    auto* chip = themedLabel(projectStatusText(status), styleLook(&TextTheme::labelSmall, text));
    chip->setObjectName(QStringLiteral("voice_project_status_chip"));
    chip->setContentsMargins(8, 3, 8, 3);
    return chip;
}
} // namespace

QString projectStatusText(ProjectStatus status)
{
    return tolvane::tr(QStringLiteral("novel.status.") + memberName(status), label(status));
}

VoiceProjectCard::VoiceProjectCard(const VoiceProductionProject& project, std::function<void()> onOpen,
    std::function<void()> onDelete, QWidget* parent)
    : TappableCard(std::move(onOpen), parent)
{
    setObjectName(QStringLiteral("voice_project_card_") + MCPDebugKeys::_slug(project.projectId));
    setAccessibleName(joinedPhrases({project.projectName, projectStatusText(project.status)}));
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    rowLayout(this, {0, 0, 0, 0})->addWidget(frame);
    auto* column = columnLayout(frame, {kPadding, kPadding, kPadding, kPadding}, 8);

    auto* head = new QHBoxLayout;
    auto* name = themedElidedLabel(project.projectName, 1, styleLook(&TextTheme::titleMedium, onSurface()));
    head->addWidget(name, 1);
    head->addWidget(statusChip(project.status));
    head->addSpacing(8);
    auto* actions = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), VoiceProjectKeys::actions(project.projectId));
    auto* menu = new QMenu(actions);
    auto* remove = menu->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")));
    remove->setObjectName(VoiceProjectKeys::deleteAction(project.projectId));
    connect(remove, &QAction::triggered, this, [onDelete = std::move(onDelete)] { onDelete(); });
    connect(actions, &QToolButton::clicked, actions, [actions, menu] { menu->popup(actions->mapToGlobal(QPoint(0, actions->height()))); });
    head->addWidget(actions);
    column->addLayout(head);

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(12, 4, chips);
    if (!project.sourceFileName.isEmpty()) {
        flow->addWidget(infoChip(QStringLiteral("description"), project.sourceFileName));
    }
    if (!project.fileSizeFormatted().isEmpty()) {
        flow->addWidget(infoChip(QStringLiteral("storage"), project.fileSizeFormatted()));
    }
    if (project.totalChapters > 0) {
        flow->addWidget(infoChip(QStringLiteral("library_books"),
            tolvane::tr(QStringLiteral("novel.chapter_count_suffix"), QStringLiteral("{count} 章"),
                {{QStringLiteral("count"), project.totalChapters}})));
    }
    column->addWidget(chips);

    if (const auto progress = projectProgress(project)) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("voice_project_progress"));
        bar->setRange(0, 1000);
        bar->setValue(static_cast<int>(progress->fraction * 1000));
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        column->addWidget(bar);
        column->addWidget(themedLabel(progress->text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (!project.errorMessage.isEmpty()) {
        auto* row = new QHBoxLayout;
        const ColorFn error = [](const ThemeData& t) { return t.colorScheme.error; };
        row->addWidget(glyphLabel(QStringLiteral("error_outline"), kChipIcon, error));
        row->addWidget(themedElidedLabel(project.errorMessage, 1, styleLook(&TextTheme::bodySmall, error)), 1);
        column->addLayout(row);
    }
}

} // namespace tolvane::voice_production
