/*
 * Assembles the form from a basic page and a chunk page stacked under a segmented switch, and runs
 * the save as a coroutine. The widgets the base dialog needs are built first, the constructor then
 * fills them, and a refetch of the provider lists is queued last. A click on the primary button
 * checks both pages, locks the controls, and awaits the opener's save. Success closes the dialog
 * with true; failure reports the error and unlocks the controls. The dialog can be deleted during
 * that wait, so everything after it goes through a QPointer.
 */
#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"

#include "features/knowledge/presentation/common/segmented_choice.h"
#include "features/knowledge/presentation/form/knowledge_base_basic_tab.h"
#include "features/knowledge/presentation/form/knowledge_base_chunk_config_tab.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kFormRingSize = 20;

// The static is built on the first call, so nothing is constructed at program start.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KnowledgeBase"));
    return log;
}

QString primaryLabel(bool editing)
{
    return editing ? t("common.save", "保存") : t("common.create", "创建");
}

} // namespace

// The base class wants a finished frame, with body and buttons in it, before any member of this
// class exists. The struct carries those widgets from buildParts through the delegating
// constructor into the members.
struct KnowledgeBaseFormDialog::Parts {
    ResponsiveDialogSettings frame;
    QWidget* body;
    SegmentedChoice* tabs;
    QStackedWidget* pages;
    QPushButton* cancel;
    QPushButton* primary;
};

// Static because it runs before the base class is constructed, when there is no object to use yet.
KnowledgeBaseFormDialog::Parts KnowledgeBaseFormDialog::buildParts(bool editing)
{
    Parts parts;
    parts.body = new QWidget;
    parts.tabs = new SegmentedChoice;
    parts.pages = new QStackedWidget;
    parts.cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("knowledge_base_form_cancel"));
    parts.primary = appButton(ButtonVariant::filled, primaryLabel(editing), QStringLiteral("knowledge_base_form_save"));
    // In a QDialog, Enter in a text field presses an auto-default button. With both cleared, Enter
    // cannot save or cancel the form by accident.
    parts.cancel->setAutoDefault(false);
    parts.primary->setAutoDefault(false);
    const QString title = editing ? t("knowledge.edit", "编辑知识库") : t("knowledge.new", "新建知识库");
    parts.frame = titledDialogSettings(title, parts.body, {parts.cancel, parts.primary}, {.barrierDismissible = true});
    return parts;
}

KnowledgeBaseFormDialog::KnowledgeBaseFormDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<KnowledgeBase> knowledgeBase, KnowledgeBaseSave onSave)
    : KnowledgeBaseFormDialog(parent, scope, knowledgeBase, std::move(onSave), buildParts(knowledgeBase.has_value()))
{
}

// values_ is read from edited_, not from the parameter, which has been moved from by then. This
// relies on edited_ being declared before values_ in the class.
KnowledgeBaseFormDialog::KnowledgeBaseFormDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<KnowledgeBase> knowledgeBase, KnowledgeBaseSave onSave, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , edited_(std::move(knowledgeBase))
    , onSave_(std::move(onSave))
    , values_(KnowledgeBaseFormValues::initialFor(edited_))
    , body_(parts.body)
    , tabs_(parts.tabs)
    , pages_(parts.pages)
    , cancel_(parts.cancel)
    , primary_(parts.primary)
    , ring_(new CircularProgress(kFormRingSize, 2.5, Qt::white, parts.primary))
{
    setObjectName(QStringLiteral("knowledge_base_form"));
    ring_->hide();
    auto* column = columnLayout(body_, {0, 0, 0, 0}, 12);
    tabs_->setObjectName(QStringLiteral("knowledge_base_form_tabs"));
    tabs_->addSegment(basic, QStringLiteral("tune"), t("kb.form.tab_basic", "基础配置"), QStringLiteral("knowledge_base_tab_basic"));
    tabs_->addSegment(chunking, QStringLiteral("segment"), t("kb.form.tab_chunking", "文本切分"),
        QStringLiteral("knowledge_base_tab_chunking"));
    tabs_->setValue(basic);
    connect(tabs_, &SegmentedChoice::chosen, this, [this](int tab) { pages_->setCurrentIndex(tab); });
    column->addWidget(tabs_);

    // chunks_ is still null while the basic tab is being built, so a change reported that early is
    // skipped. Nothing is lost, since the chunk tab is given the current limit when it is created
    // below.
    basic_ = new KnowledgeBaseBasicTab(scope_, values_, edited_, [this] {
        if (chunks_)
            chunks_->setEmbeddingTokenLimit(embeddingTokenLimit());
    });
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(basic_);
    pages_->addWidget(scroll);
    // A change is stored in values_, which the save reads, and then handed back to the tab so that
    // it shows the stored config.
    chunks_ = new KnowledgeBaseChunkConfigTab(values_.chunkConfig, embeddingTokenLimit(), [this](const ChunkConfig& next) {
        values_.chunkConfig = next;
        chunks_->setConfig(next);
    });
    pages_->addWidget(chunks_);
    column->addWidget(pages_, 1);

    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    // saving_ is tested as well as the button being disabled, so a second save cannot start while
    // one is running.
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (!saving_)
            launchGuarded(handleSave());
    });
    fitBody();

    // The lists are fetched again so the dropdowns offer what is usable now.
    QPointer<KnowledgeBaseFormDialog> self(this);
    // Queued so that the invalidation runs from the event loop, once construction is over, and its
    // listeners never meet a half-built dialog.
    QMetaObject::invokeMethod(this, [self] {
        if (!self)
            return;
        self->scope_.invalidate(embeddingProviderListProvider);
        self->scope_.invalidate(llmProviderListProvider);
        self->scope_.invalidate(vlmProviderListProvider);
    }, Qt::QueuedConnection);
}

// Ties the body's height to the parent window, or to the dialog itself when it has no parent. The
// result is cut to whole pixels: a window 905 high gives 651.6, so 651.
void KnowledgeBaseFormDialog::fitBody()
{
    followWindowHeight(body_, parentWidget() ? parentWidget() : this, [](int window) { return int(window * kHeightFactor); });
}

// The page is switched here directly, so the change does not depend on setValue emitting chosen.
void KnowledgeBaseFormDialog::showTab(Tab tab)
{
    tabs_->setValue(tab);
    pages_->setCurrentIndex(tab);
}

// Looks up the chosen embedding provider in the list as it stands now, without waiting for a load.
// The result is 0 when the list has no value yet or the chosen provider is not in it, so 0 must be
// read as "no limit known".
int KnowledgeBaseFormDialog::embeddingTokenLimit() const
{
    const AsyncValue<QList<ProviderDetail>>& state = scope_.read(embeddingProviderListProvider).state();
    if (!state.hasValue())
        return 0;
    for (const ProviderDetail& provider : state.value()) {
        if (provider.providerId == values_.embeddingProviderId)
            return provider.maxInputTokens;
    }
    return 0;
}

// Both directions go through here, so each call with true needs a later call with false, or the
// buttons stay disabled.
void KnowledgeBaseFormDialog::setSaving(bool saving)
{
    saving_ = saving;
    cancel_->setEnabled(!saving);
    primary_->setEnabled(!saving);
    // The label is emptied to make room for the ring and comes back when the save ends.
    primary_->setText(saving ? QString() : primaryLabel(isEditing()));
    // Ending a save drops the minimum width that handleSave pinned, so the button can take its
    // natural size again.
    primary_->setMinimumWidth(saving ? primary_->minimumWidth() : 0);
    ring_->setVisible(saving);
    // Centres the ring over the button: a ring 20 wide in a button 100 wide lands at x = 40.
    ring_->move((primary_->width() - ring_->width()) / 2, (primary_->height() - ring_->height()) / 2);
    basic_->setSaving(saving);
}

QCoro::Task<void> KnowledgeBaseFormDialog::handleSave()
{
    // Both checks run before either result is tested. Joined in one && expression, a bad name
    // would keep the chunk tab from being checked and from showing its own messages.
    const bool nameValid = basic_->validate();
    const bool chunksValid = chunks_->validate();
    if (!nameValid || !chunksValid) {
        // When both tabs fail, the basic tab is shown first; the chunk tab comes up only if the
        // name is valid.
        showTab(nameValid ? chunking : basic);
        co_return;
    }
    // Measured before setSaving empties the label, then pinned as the minimum width, so the button
    // does not shrink around the ring.
    const int width = primary_->width();
    setSaving(true);
    primary_->setMinimumWidth(width);
    QPointer<KnowledgeBaseFormDialog> self(this);
    ProviderContainer* scope = &scope_;
    try {
        KnowledgeBase::Edit edit = buildKnowledgeBaseEdit(values_, edited_);
        // A copy of the callback lives in this coroutine's frame. A coroutine lambda reads its
        // captures from the function object, so that object must outlast the await even if the
        // dialog, and onSave_ with it, is deleted.
        KnowledgeBaseSave save = onSave_;
        QCoro::Task<void> saving = save(std::move(edit));
        co_await std::move(saving);
        if (self) {
            self->setSaving(false);
            self->finishWith(true);
        }
        co_return;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The failure is logged even when the dialog is gone; the message to the user is shown
        // only while it is still there.
        logger().w(QStringLiteral("保存知识库失败"), {.error = LogError(error)});
        if (self) {
            scope->read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("kb.operation_failed"), std::nullopt,
                {{QStringLiteral("error"), publicErrorMessage(error)}}));
        }
    }
    // Reached only after a failure, since success returns above. values_ is untouched, so the user
    // can correct the input and save again.
    if (self)
        self->setSaving(false);
}

// Completes once the dialog is answered, whether it was saved or cancelled. The answer itself is
// dropped: the opener learns of a save through onSave.
QCoro::Task<void> showKnowledgeBaseFormDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<KnowledgeBase> knowledgeBase, KnowledgeBaseSave onSave)
{
    QPointer<KnowledgeBaseFormDialog> dialog =
        new KnowledgeBaseFormDialog(parent, scope, std::move(knowledgeBase), std::move(onSave));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
