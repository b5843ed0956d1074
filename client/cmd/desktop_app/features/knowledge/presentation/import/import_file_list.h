#pragma once

// The import dialog's list of collected files: a toolbar with a three-state check box, the
// selected/listed counts, the selected files' total size, and remove-selected and clear buttons;
// below it one compact row per file. It shows what the dialog gives it and reports the user's
// actions back.

#include "features/knowledge/data/upload/pending_file.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ImportFileList : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(std::optional<bool>)> onSelectAll;
        std::function<void()> onRemoveSelected;
        std::function<void()> onClear;
        std::function<void(int)> onToggle;
    };

    explicit ImportFileList(Actions actions, QWidget* parent = nullptr);

    void setFiles(const std::vector<PendingFile>& files);

    QCheckBox* selectAllBox() const { return selectAll_; }
    QLabel* countLabel() const { return count_; }
    QLabel* sizeLabel() const { return size_; }
    QToolButton* removeButton() const { return remove_; }
    QToolButton* clearButton() const { return clear_; }
    // The check box of the file at `index`.
    QCheckBox* rowBox(int index) const;

private:
    Actions actions_;
    QCheckBox* selectAll_;
    QLabel* count_;
    QLabel* size_;
    QToolButton* remove_;
    QToolButton* clear_;
    QVBoxLayout* rows_;
    QWidget* rowsContent_ = nullptr;
    std::vector<QCheckBox*> rowBoxes_;
};

} // namespace tolvane
