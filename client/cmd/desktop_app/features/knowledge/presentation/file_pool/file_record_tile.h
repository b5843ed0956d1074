#pragma once

// One record of the file pool: a check box, the file's icon, name and path, how many knowledge
// bases reference it and its size; the whole row toggles its selection. On a compact width the
// badge and size go to a second line, the same views laid out again.

#include "features/knowledge/domain/kb_file.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

class QCheckBox;
class QLabel;

namespace tolvane {

class FileRecordTile : public TappableCard {
    Q_OBJECT
public:
    static constexpr double kRadius = 8;
    static constexpr int kPadding = 12;
    static constexpr int kIconBox = 40;
    static constexpr int kSizeBox = 110;
    static constexpr int kBadgeMin = 96;
    static constexpr int kBadgeMax = 180;

    FileRecordTile(const KBFile& file, bool selected, bool compact, std::function<void()> toggle, QWidget* parent = nullptr);

    const KBFile& file() const { return file_; }
    // The same record read again: its parts set to it in place.
    void setFile(const KBFile& file);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QCheckBox* checkBox() const { return check_; }
    QLabel* badge() const { return badge_; }
    bool isCompact() const { return compact_; }
    void setCompact(bool compact);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();

    KBFile file_;
    bool selected_;
    bool compact_;
    QCheckBox* check_;
    QLabel* badge_;
    QWidget* icon_;
    QWidget* name_;
    QWidget* path_;
    QLabel* size_;
};

// The reference badge's text: how many knowledge bases use the record, or none.
QString referenceBadgeText(qint64 count);

} // namespace tolvane
