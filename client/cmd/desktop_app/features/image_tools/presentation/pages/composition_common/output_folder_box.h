#pragma once

// The output folder row of the effects, stitch, GIF and overlay panels: a bordered box with a
// folder icon and the folder, or the prompt in the hint colour while none is chosen, and a check
// mark once one is. A tap asks for the folder.

#include "core/widgets/cards/tappable_card.h"

#include <QString>

class QLabel;

namespace tolvane {

class OutputFolderBox : public TappableCard {
    Q_OBJECT
public:
    OutputFolderBox(const QString& prompt, std::function<void()> onTap, const QString& key, QWidget* parent = nullptr);

    void setFolder(const QString& folder);
    QString text() const;
    bool showsCheckMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString prompt_;
    QString folder_;
    QLabel* label_;
    QLabel* check_;
};

}  // namespace tolvane
