/*
 * Builds a card whose parts follow one copy of a project, held in project_. The texts, values and
 * visibility rules are lambdas bound through a Follow on projectChanged: setProject replaces the
 * copy and emits the signal, and the bound parts then read it again. Object names are the
 * exception, being fixed from the id in the constructor. Parts with nothing to tell, such as an
 * empty chip or the error row of a project without an error, are hidden and not removed, so they
 * can come back with a later update.
 */
#include "features/voice_production/presentation/pages/voice_project_card.h"

#include "features/voice_production/domain/models/project_progress.h"
#include "features/voice_production/presentation/pages/voice_project_keys.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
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

// A sign and a text, shown while the text is not empty.
QWidget* infoChip(const Follow& follow, const QString& glyph, std::function<QString()> text)
{
    auto* chip = new QWidget;
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 3);
    row->addWidget(glyphLabel(glyph, kChipIcon, onSurfaceVariant()));
    QLabel* label = themedLabel(QString(), sizeLook(12, 400, onSurfaceVariant()));
    // The same function supplies the words here and the visibility below, so it runs more than
    // once per change and should stay cheap and free of side effects.
    bindText(label, follow, text);
    row->addWidget(label);
    bindShown(chip, follow, [text] { return !text().isEmpty(); });
    return chip;
}

// Failure takes the error colour, while the working states and completion take the primary one.
// Any status not named here keeps the muted colour set first, so a new status is drawn muted until
// it is added to a branch.
TextLookFn statusLook(ProjectStatus status)
{
    ColorFn text = [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    if (status == ProjectStatus::failed) {
        text = [](const ThemeData& t) { return t.colorScheme.error; };
    } else if (status == ProjectStatus::splitting || status == ProjectStatus::processing
        || status == ProjectStatus::synthesizing || status == ProjectStatus::completed) {
        text = [](const ThemeData& t) { return t.colorScheme.primary; };
    }
    return styleLook(&TextTheme::labelSmall, text);
}
} // namespace

QString projectStatusText(ProjectStatus status)
{
    // The key is put together at run time: a member name of failed gives novel.status.failed. A
    // name changed in memberName needs the same change in the translations, or the default label
    // is all that is left.
    return tolvane::tr(QStringLiteral("novel.status.") + memberName(status), label(status));
}

// The project argument is read directly only for the object names and the first status look.
// Everything that can change later is read from project_, because the lambdas outlive the
// argument.
VoiceProjectCard::VoiceProjectCard(const VoiceProductionProject& project, std::function<void()> onOpen,
    std::function<void()> onDelete, QWidget* parent)
    : TappableCard(std::move(onOpen), parent), project_(project)
{
    setObjectName(QStringLiteral("voice_project_card_") + MCPDebugKeys::_slug(project.projectId));
    const Follow follow(this, &VoiceProjectCard::projectChanged);
    bindValue(static_cast<QWidget*>(this), follow,
        [this] { return joinedPhrases({project_.projectName, projectStatusText(project_.status)}); }, &QWidget::setAccessibleName);
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    rowLayout(this, {0, 0, 0, 0})->addWidget(frame);
    auto* column = columnLayout(frame, {kPadding, kPadding, kPadding, kPadding}, 8);

    auto* head = new QHBoxLayout;
    auto* name = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleMedium, onSurface()));
    bindText(name, follow, [this] { return project_.projectName; });
    head->addWidget(name, 1);
    QLabel* status = themedLabel(QString(), statusLook(project.status));
    status->setObjectName(QStringLiteral("voice_project_status_chip"));
    status->setContentsMargins(8, 3, 8, 3);
    bindText(status, follow, [this] { return projectStatusText(project_.status); });
    // Words and colour are bound separately, since bindText changes only the text. The look given
    // at construction is replaced here when the status moves on, for example from processing to
    // failed.
    bindValue(status, follow, [this] { return project_.status; },
        [](QLabel* chip, ProjectStatus now) { setThemedLook(chip, statusLook(now)); });
    head->addWidget(status);
    head->addSpacing(8);
    auto* actions = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), VoiceProjectKeys::actions(project.projectId));
    auto* menu = new QMenu(actions);
    auto* remove = menu->addAction(tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")));
    remove->setObjectName(VoiceProjectKeys::deleteAction(project.projectId));
    // The callback is moved into the connection, so the parameter is empty from here on.
    connect(remove, &QAction::triggered, this, [onDelete = std::move(onDelete)] { onDelete(); });
    // The point is the button's lower left corner in screen coordinates: for a button 40 pixels
    // high, the menu opens 40 pixels below its top edge. popup returns at once, without a nested
    // event loop as exec would have.
    connect(actions, &QToolButton::clicked, actions, [actions, menu] { menu->popup(actions->mapToGlobal(QPoint(0, actions->height()))); });
    head->addWidget(actions);
    column->addLayout(head);

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(12, 4, chips);
    flow->addWidget(infoChip(follow, QStringLiteral("description"), [this] { return project_.sourceFileName; }));
    flow->addWidget(infoChip(follow, QStringLiteral("storage"), [this] { return project_.fileSizeFormatted(); }));
    // Zero chapters gives an empty text, which hides the chip; 12 chapters gives "12 章" with the
    // default text.
    flow->addWidget(infoChip(follow, QStringLiteral("library_books"), [this] {
        return project_.totalChapters > 0
            ? tolvane::tr(QStringLiteral("novel.chapter_count_suffix"), QStringLiteral("{count} 章"),
                  {{QStringLiteral("count"), project_.totalChapters}})
            : QString();
    }));
    column->addWidget(chips);

    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("voice_project_progress"));
    // Steps of a tenth of a percent: a fraction of 0.4567 becomes 456, as the cast drops the rest.
    // A project without progress gives 0, but the bar is then hidden by the rule below.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bindValue(bar, follow, [this] {
        const auto progress = projectProgress(project_);
        return progress ? static_cast<int>(progress->fraction * 1000) : 0;
    }, &QProgressBar::setValue);
    column->addWidget(bar);
    QLabel* progressText = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(progressText, follow, [this] {
        const auto progress = projectProgress(project_);
        return progress ? progress->text : QString();
    });
    column->addWidget(progressText);
    // Bar and text share one condition, so they appear and vanish together. The casts give the
    // list a single element type.
    for (QWidget* part : {static_cast<QWidget*>(bar), static_cast<QWidget*>(progressText)}) {
        bindShown(part, follow, [this] { return projectProgress(project_).has_value(); });
    }

    auto* failure = new QWidget;
    auto* row = rowLayout(failure, {0, 0, 0, 0}, kStyleSpacing);
    const ColorFn error = [](const ThemeData& t) { return t.colorScheme.error; };
    row->addWidget(glyphLabel(QStringLiteral("error_outline"), kChipIcon, error));
    auto* errorText = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, error));
    bindText(errorText, follow, [this] { return project_.errorMessage; });
    row->addWidget(errorText, 1);
    // Depends on the message alone and not on the status, so a message shows in whatever state the
    // project is.
    bindShown(failure, follow, [this] { return !project_.errorMessage.isEmpty(); });
    column->addWidget(failure);
}

// The copy is replaced before the signal, because the bound lambdas read project_ while it is
// emitted. The new reading must be of the same project, as the object names built from the id are
// not renewed.
void VoiceProjectCard::setProject(const VoiceProductionProject& project)
{
    project_ = project;
    emit projectChanged();
}

} // namespace tolvane::voice_production
