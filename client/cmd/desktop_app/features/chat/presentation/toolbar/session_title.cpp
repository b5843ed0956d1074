/*
 * Stacks the title, the agent badge and the git line in a column. Each setProject starts by hiding
 * the badge and the git line, then sets the title and brings back what the project calls for. The
 * constructor ends with a loading state, so the block has a text from the start.
 */
#include "features/chat/presentation/toolbar/session_title.h"

#include "features/chat/presentation/toolbar/workspace_git_line.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kBadgeTextSize = 10;
constexpr int kGitLineGap = 2;
} // namespace

SessionTitle::SessionTitle(QWidget* parent)
    : QWidget(parent), title_(new ElidedLabel({}, 1)), badge_(new QLabel), git_(new WorkspaceGitLine)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->setAlignment(Qt::AlignVCenter);
    column->addWidget(title_);
    badge_->setObjectName(QStringLiteral("llm_agent_mode_badge"));
    // Keeps Qt from reading a translated text as rich text.
    badge_->setTextFormat(Qt::PlainText);
    QFont badgeFont = badge_->font();
    badgeFont.setPixelSize(kBadgeTextSize);
    badgeFont.setWeight(QFont::DemiBold);
    badge_->setFont(badgeFont);
    // Left alignment keeps the badge's background as wide as its text; without it the label would
    // fill the column.
    column->addWidget(badge_, 0, Qt::AlignLeft);
    column->addSpacing(kGitLineGap);
    column->addWidget(git_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    watchTheme(this, [this] { restyle(); });
    setProject(CurrentProjectState::loading());
}

void SessionTitle::setProject(const CurrentProjectState& project)
{
    QFont font = title_->font();
    // Hidden before anything else, so that the early returns below leave nothing of the previous
    // project on show.
    badge_->hide();
    git_->hide();
    if (project.isLoading() || project.hasError()) {
        // The weight must be set in both branches, as the font is taken from the label and still
        // carries the last state's weight.
        font.setBold(false);
        title_->setFont(font);
        title_->setText(project.isLoading() ? tolvane::tr(QStringLiteral("common.loading")) : tolvane::tr(QStringLiteral("common.error")));
        return;
    }
    font.setWeight(QFont::Bold);
    title_->setFont(font);
    // A loaded state may hold no project. The title is then the new-session text, which also
    // serves a project whose title is empty.
    const ChatProject* current = project.value() ? &*project.value() : nullptr;
    title_->setText(current && !current->title.isEmpty() ? current->title : tolvane::tr(QStringLiteral("llm.new_session")));
    if (!current)
        return;
    if (current->isAgent()) {
        badge_->setText(tolvane::tr(QStringLiteral("llm.agent_mode_badge")));
        badge_->show();
    }
    if (current->workspace.gitEnabled) {
        git_->setWorkspace(current->workspace);
        git_->show();
    }
}

QString SessionTitle::title() const
{
    // This is the text of the label, so during loading or after a failure it is the word for that
    // and not a project's title.
    return title_->text();
}

void SessionTitle::restyle()
{
    const ThemeData& theme = themeOf(this);
    title_->setColor(theme.colorScheme.onSurface);
    const StatusVisualTheme& status = statusVisualOf(theme);
    badge_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 1px 6px;")
                              .arg(status.warning.name(QColor::HexArgb), status.warningSurface.name(QColor::HexArgb)));
}

} // namespace tolvane
