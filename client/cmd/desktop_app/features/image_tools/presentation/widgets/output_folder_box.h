#pragma once

// The bordered folder row of an output section: a folder icon and the chosen folder (shortened
// in the middle), or the hint in the hint colour while none is chosen; a tap asks for the folder.
// The effects, stitch, GIF and overlay panels also show a check mark once a folder is chosen.

#include "core/widgets/cards/tappable_card.h"

#include <QString>

#include <functional>

class QLabel;

namespace tolvane {

class OutputFolderBox : public TappableCard {
    Q_OBJECT
public:
    enum class CheckMark { none, whenChosen };

    OutputFolderBox(std::function<void()> onTap, const QString& key, const QString& emptyText = {},
                    CheckMark checkMark = CheckMark::none, QWidget* parent = nullptr);

    void setFolder(const QString& folder);
    QString text() const;
    bool showsCheckMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_;
    QLabel* check_ = nullptr;
    QString folder_;
    QString emptyText_;
};

}  // namespace tolvane
