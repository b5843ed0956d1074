#pragma once

// The lines of one chapter. Select mode ticks lines for batch actions (assign a role, Narration,
// AI role detection, delete); edit mode edits one line per tile. Only this chapter's lines are ever shown or acted on,
// even while the shared line list still holds another chapter's. The page builds its parts once:
// a tile a line, kept by the line's id in the mode's column, a chip a role, and the rest bound
// where it is made to what the page shows (updated()).

#include "features/voice_production/domain/models/dialogue_line.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class LineEditorTile;
class QuickInsertBar;
class SelectableLineTile;

class ChapterEditorPage : public QWidget {
    Q_OBJECT
public:
    ChapterEditorPage(ProviderContainer& scope, QString projectId, QString chapterId, QString title, std::function<void()> onBack,
        QWidget* parent = nullptr);
    ~ChapterEditorPage() override;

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

signals:
    // The page shows another state (its lines, the mode, the filter, the selection): its parts set
    // what changed.
    void updated();

private:
    // This chapter's lines; none while the list still holds another chapter's.
    std::vector<DialogueLine> lines() const;
    void reload();
    // Brings the chips and tiles to the lines and tells the bound parts.
    void showLines();
    void showQuickInsert();
    QWidget* titleBar(const QString& title, std::function<void()> onBack);
    QWidget* roleFilter();
    QLayout* stats();
    QWidget* lineStates();
    QWidget* lineColumn(QVBoxLayout** column, bool inEditMode);
    QWidget* batchActions();
    void pick(const QString& lineId, bool on);
    // The characters of the chapter's text that no line holds yet (split, not annotated), as the
    // project's chapter list tells them; none once it has lines or while that is unknown.
    std::optional<qint64> charactersWaitingForLines() const;
    void togglePlay();

    ProviderContainer& scope_;
    QString projectId_;
    QString chapterId_;
    QString roleFilter_;
    QStringList selection_;
    bool editMode_ = false;
    bool quickInsert_ = false;
    // What the page shows now: the chapter's lines and those the filter lets through.
    std::vector<DialogueLine> all_;
    std::vector<DialogueLine> visible_;
    QVBoxLayout* insertHolder_ = nullptr;
    QuickInsertBar* insertBar_ = nullptr;
    QHBoxLayout* filterRow_ = nullptr;
    QVBoxLayout* selectColumn_ = nullptr;
    QVBoxLayout* editColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<QString, QPushButton>> roleChips_;         // by the role
    std::unique_ptr<KeyedWidgets<DialogueLine, SelectableLineTile>> selectTiles_;   // by the line's id
    std::unique_ptr<KeyedWidgets<DialogueLine, LineEditorTile>> editTiles_;
    Subscription linesWatch_;
};

} // namespace tolvane::voice_production
