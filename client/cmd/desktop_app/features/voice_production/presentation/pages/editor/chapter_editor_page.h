#pragma once

// The lines of one chapter. Select mode ticks lines for batch actions (assign a role, Narration,
// AI role detection, delete); edit mode edits one line per tile. Only this chapter's lines are ever shown or acted on,
// even while the shared line list still holds another chapter's.

#include "core/state/subscription.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct DialogueLine;
class QuickInsertBar;

class ChapterEditorPage : public QWidget {
    Q_OBJECT
public:
    ChapterEditorPage(ProviderContainer& scope, QString projectId, QString chapterId, QString title, std::function<void()> onBack,
        QWidget* parent = nullptr);

    bool editMode() const { return editMode_; }
    void setEditMode(bool editMode);
    void setRoleFilter(const QString& role);
    const QStringList& selection() const { return selection_; }
    void setSelection(QStringList selection);
    void batchAssign(const QString& role);
    void batchDelete();
    // Shown in select mode only.
    void setQuickInsert(bool shown);
    void openImport();
    // The role detection for the given lines, or the whole chapter without any.
    void showAutoDetect(std::optional<QStringList> lineIds);

private:
    // This chapter's lines; none while the list still holds another chapter's.
    std::vector<DialogueLine> lines() const;
    void reload();
    void rebuild();
    void showPlayToggle(const std::vector<DialogueLine>& all);
    void rebuildFilter(const std::vector<DialogueLine>& all);
    void rebuildStats(const std::vector<DialogueLine>& all, const std::vector<DialogueLine>& visible);
    void rebuildLines(const std::vector<DialogueLine>& visible);
    // The characters of the chapter's text that no line holds yet (split, not annotated), as the
    // project's chapter list tells them; none once it has lines or while that is unknown.
    std::optional<qint64> charactersWaitingForLines() const;
    void rebuildActions();
    void rebuildQuickInsert(const std::vector<DialogueLine>& all);
    void togglePlay();

    ProviderContainer& scope_;
    QString projectId_;
    QString chapterId_;
    QString roleFilter_;
    QStringList selection_;
    bool editMode_ = false;
    bool quickInsert_ = false;
    QVBoxLayout* insertHolder_ = nullptr;
    QuickInsertBar* insertBar_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* modeSwitch_ = nullptr;
    QWidget* filter_ = nullptr;
    QHBoxLayout* filterRow_ = nullptr;
    QHBoxLayout* stats_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* actions_ = nullptr;
    QHBoxLayout* actionRow_ = nullptr;
    Subscription linesWatch_;
    Subscription playbackWatch_;
};

} // namespace tolvane::voice_production
