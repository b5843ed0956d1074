/*
 * Wraps the preparation panel in a dialog whose one button and whose exits follow the preparation
 * state of a single owner. The public constructor turns the routing scope into an owner, the next
 * one builds the widgets, and the last hands them to the base class and starts listening. Each
 * change then runs sync(), which words and enables the button, while busy() holds back the button,
 * Escape and done(). Without a routing scope there is no owner: the dialog shows a hint, listens
 * to nothing and never counts as busy.
 */
#include "features/knowledge/presentation/index/knowledge_quick_setup_dialog.h"

#include "features/preparation/presentation/preparation_panel.h"
#include "features/preparation/state/preparation_providers.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A missing routing scope gives no owner whatever the id; an empty id still gives one, since only
// the scope is checked.
std::optional<PreparationOwner> ownerFor(std::optional<CapabilityRoutingScope> routing, QString knowledgeBaseId)
{
    if (!routing)
        return std::nullopt;
    return PreparationOwner::knowledgeBase(std::move(*routing), std::move(knowledgeBaseId));
}

} // namespace

// Carries the widgets past the base class: ResponsiveDialog wants its frame at construction, and
// action_ needs the button made in the same build.
struct KnowledgeQuickSetupDialog::Parts {
    ResponsiveDialogSettings frame;
    QPushButton* action;
};

// Static because it runs while the constructor arguments are evaluated, before scope_ and owner_
// exist; it must work from its parameters alone.
KnowledgeQuickSetupDialog::Parts KnowledgeQuickSetupDialog::buildParts(ProviderContainer& scope,
    const std::optional<PreparationOwner>& owner)
{
    Parts parts;
    auto* title = new QWidget;
    auto* row = rowLayout(title, {0, 0, 0, 0}, 8);
    row->addWidget(glyphLabel(QStringLiteral("auto_fix_high"), 22, [](const ThemeData& t) { return t.colorScheme.primary; }));
    row->addWidget(new DialogTitle(t("kb.quick_setup.title", "准备知识库资源")), 1);
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0});
    if (owner) {
        column->addWidget(new PreparationPanel(scope, *owner, QStringLiteral("knowledge_quick_setup_start")));
    } else {
        column->addWidget(themedLabel(t("preparation.scope_missing", "请先选择当前账号和空间，再打开资源准备。"),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("knowledge_quick_setup_scope_missing")));
    }
    // Text and object name are only a start here, as sync() sets both again before the constructor
    // ends.
    parts.action = appButton(ButtonVariant::text, t("kb.quick_setup.later", "关闭"), QStringLiteral("knowledge_quick_setup_later"));
    // Push buttons in a QDialog are auto-default; without this, Enter elsewhere in the dialog
    // could press the button and close it.
    parts.action->setAutoDefault(false);
    parts.frame.title = title;
    parts.frame.content = new FittingScrollArea(body);
    parts.frame.actions = {parts.action};
    parts.frame.semanticLabel = t("kb.quick_setup.title", "准备知识库资源");
    parts.frame.barrierDismissible = false;
    return parts;
}

KnowledgeQuickSetupDialog::KnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<CapabilityRoutingScope> routing, QString knowledgeBaseId)
    : KnowledgeQuickSetupDialog(parent, scope, ownerFor(std::move(routing), std::move(knowledgeBaseId)))
{
}

// `owner` is copied on purpose: buildParts() reads it in the same argument list, whose evaluation
// order is unspecified, so a move could empty it first.
KnowledgeQuickSetupDialog::KnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<PreparationOwner> owner)
    : KnowledgeQuickSetupDialog(parent, scope, owner, buildParts(scope, owner))
{
}

KnowledgeQuickSetupDialog::KnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<PreparationOwner> owner, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , owner_(std::move(owner))
    , action_(parts.action)
{
    setObjectName(QStringLiteral("knowledge_quick_setup"));
    connect(action_, &QPushButton::clicked, this, [this] {
        if (!busy())
            finishWith(true);
    });
    // The subscription only reports changes, so the direct sync() below sets the button for the
    // state found at opening.
    if (owner_)
        watching_ = scope_.listen(preparationProvider(*owner_), this, [this] { sync(); });
    sync();
}

bool KnowledgeQuickSetupDialog::busy() const
{
    return owner_ && scope_.read(preparationProvider(*owner_)).state().busy();
}

void KnowledgeQuickSetupDialog::sync()
{
    // Completed gives "完成" and the name ending in _done; any other phase, or no owner, gives "关闭"
    // and _later. Code that finds the button by name has to expect both.
    const bool completed = owner_ && scope_.read(preparationProvider(*owner_)).state().phase == PreparationPhase::completed;
    action_->setText(completed ? t("kb.quick_setup.done", "完成") : t("kb.quick_setup.later", "关闭"));
    action_->setObjectName(completed ? QStringLiteral("knowledge_quick_setup_done") : QStringLiteral("knowledge_quick_setup_later"));
    action_->setEnabled(!busy());
}

// QDialog's accept() and reject() both end here, so this one check covers them.
void KnowledgeQuickSetupDialog::done(int result)
{
    // Escape and every other way out wait while the preparation runs.
    if (busy())
        return;
    ResponsiveDialog::done(result);
}

void KnowledgeQuickSetupDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape finishes without a value, where the button finishes with true. While busy the key is
    // swallowed and goes no further.
    if (event->key() == Qt::Key_Escape) {
        if (!busy())
            finishWith(std::nullopt);
        return;
    }
    ResponsiveDialog::keyPressEvent(event);
}

QCoro::Task<void> showKnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId)
{
    // The routing scope is read once, at opening; the dialog keeps its owner even if that scope
    // changes later.
    QPointer<KnowledgeQuickSetupDialog> dialog = new KnowledgeQuickSetupDialog(parent, scope,
        scope.read(capabilityRoutingScopeProvider), std::move(knowledgeBaseId));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
