#pragma once

// The one dialog in which a knowledge base is created (no knowledge base given) or edited: the
// basic tab and the chunk tab, the locks the node agent imposes, validation on save, and the save
// handed to the opener. A failed save keeps the dialog open with its input and says why.
//
//   co_await showKnowledgeBaseFormDialog(window, scope, std::nullopt,
//       [&](KnowledgeBase::Edit edit) -> QCoro::Task<void> { co_await list.createKnowledgeBase(...); });

#include "features/knowledge/presentation/form/knowledge_base_form_values.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPushButton;
class QStackedWidget;

namespace tolvane {

class CircularProgress;
class KnowledgeBaseBasicTab;
class KnowledgeBaseChunkConfigTab;
class ProviderContainer;
class SegmentedChoice;

using KnowledgeBaseSave = std::function<QCoro::Task<void>(KnowledgeBase::Edit)>;

class KnowledgeBaseFormDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr double kHeightFactor = 0.72;
    enum Tab { basic = 0, chunking = 1 };

    KnowledgeBaseFormDialog(QWidget* parent, ProviderContainer& scope, std::optional<KnowledgeBase> knowledgeBase,
        KnowledgeBaseSave onSave);

    bool isEditing() const { return edited_.has_value(); }
    bool isSaving() const { return saving_; }
    const KnowledgeBaseFormValues& values() const { return values_; }
    void showTab(Tab tab);

    KnowledgeBaseBasicTab* basicTab() const { return basic_; }
    KnowledgeBaseChunkConfigTab* chunkTab() const { return chunks_; }
    QPushButton* primaryButton() const { return primary_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    struct Parts;
    KnowledgeBaseFormDialog(QWidget* parent, ProviderContainer& scope, std::optional<KnowledgeBase> knowledgeBase,
        KnowledgeBaseSave onSave, Parts parts);
    static Parts buildParts(bool editing);

    QCoro::Task<void> handleSave();
    void setSaving(bool saving);
    int embeddingTokenLimit() const;
    void fitBody();

    ProviderContainer& scope_;
    std::optional<KnowledgeBase> edited_;
    KnowledgeBaseSave onSave_;
    KnowledgeBaseFormValues values_;
    bool saving_ = false;
    QWidget* body_;
    SegmentedChoice* tabs_;
    QStackedWidget* pages_;
    KnowledgeBaseBasicTab* basic_ = nullptr;
    KnowledgeBaseChunkConfigTab* chunks_ = nullptr;
    QPushButton* cancel_;
    QPushButton* primary_;
    CircularProgress* ring_;
};

QCoro::Task<void> showKnowledgeBaseFormDialog(QWidget* parent, ProviderContainer& scope,
    std::optional<KnowledgeBase> knowledgeBase, KnowledgeBaseSave onSave);

} // namespace tolvane
