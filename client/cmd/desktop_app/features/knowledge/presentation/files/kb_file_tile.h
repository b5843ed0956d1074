#pragma once

// One file of a knowledge base: its icon on a status-tinted box, name, size, MIME type and
// labels, and a status column with the badge, the progress and the failure text. While an ingest
// batch holds the file, its live state drives the status and the bar. A tap runs `onTap`, a long
// press (or a right click) `onLongPress`. Its parts are built once; another state of the same file
// (a listing or a live state read again, a selection, a visual index state) is set on them in place.

#include "features/knowledge/data/ingest/ingest_batch_progress.h"
#include "features/knowledge/domain/kb_file.h"
#include "features/knowledge/data/visual/visual_records.h"

#include "core/state/async_value.h"

#include "core/async/timer.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class ProgressLine;
class TranslationTable;

class KBFileTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Inputs {
        KBFile file;
        std::optional<ActiveFileStatus> liveStatus;
        const TranslationTable* i18n = nullptr;
        bool selectionMode = false;
        bool selected = false;
        bool compact = false;
        std::function<void()> onTap;
        std::function<void()> onLongPress;   // may be empty
        // The file's state in the visual index; no line without it.
        std::optional<AsyncValue<VisualFileStatus>> visualStatus;
    };

    explicit KBFileTile(Inputs inputs, QWidget* parent = nullptr);

    // The same file in another state: each part set to it, none built again (but the labels' tags
    // when the labels differ).
    void setInputs(Inputs inputs);

    const KBFile& file() const { return inputs_.file; }
    FileProcessingStatus effectiveStatus() const;
    double overallProgress() const;
    QString statusLabel() const;
    bool selected() const { return inputs_.selected; }
    QCheckBox* checkBox() const { return check_; }
    QLabel* badgeLabel() const { return badgeLabel_; }
    bool isCompact() const { return inputs_.compact; }
    // The compact form puts the status column under the file's row; the same views, laid out again.
    void setCompact(bool compact);

    void tap();
    void longPress();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    QWidget* buildFileInfo();
    QWidget* buildStatusColumn();
    QWidget* buildStatusBadge();
    QWidget* buildProgressInfo();
    // Each part set to the inputs.
    void showInputs();
    void showTags();
    void showVisualStatus();
    // The icon's and the badge's tints, by the status and the theme in force.
    void paintStatus();

    Inputs inputs_;
    QWidget* selectionMark_ = nullptr;
    QCheckBox* check_ = nullptr;
    QLabel* icon_ = nullptr;
    QWidget* info_ = nullptr;
    QWidget* status_ = nullptr;
    ElidedLabel* name_ = nullptr;
    QLabel* size_ = nullptr;
    ElidedLabel* type_ = nullptr;
    QVBoxLayout* infoColumn_ = nullptr;
    QWidget* tags_ = nullptr;
    QStringList tagsShown_;
    const TranslationTable* tagsTable_ = nullptr;
    QLabel* visual_ = nullptr;
    QWidget* badge_ = nullptr;
    QLabel* badgeGlyph_ = nullptr;
    QLabel* badgeLabel_ = nullptr;
    std::optional<FileProcessingStatus> badgeStatus_;
    QWidget* progress_ = nullptr;
    ProgressLine* bar_ = nullptr;
    QLabel* chunks_ = nullptr;
    ElidedLabel* error_ = nullptr;
    Timer pressTimer_;
    bool pressed_ = false;
    bool longPressed_ = false;
};

} // namespace tolvane
