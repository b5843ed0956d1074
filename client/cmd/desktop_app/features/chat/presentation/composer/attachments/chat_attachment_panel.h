#pragma once

// The draft's attachments above the composer box: buttons that pick files, images and (on the
// node agent's own machine) a folder, a close button that drops them all, and one chip per
// attachment with its icon, its name on one line and a remove button.
//
//   panel->setAttachments(attachments, sameMachine);
//   connect(panel, &ChatAttachmentPanel::removeRequested, this, [this](int index) { ... });

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace tolvane {

class FlowLayout;

class ChatAttachmentPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChatAttachmentPanel(QWidget* parent = nullptr);

    void setAttachments(const PendingChatAttachments& attachments, bool allowFolder);
    // A chip's width: 72 % of the panel's, kept within 120..260.
    static int chipMaxWidth(int panelWidth);

signals:
    void pickFilesRequested();
    void pickImagesRequested();
    void pickFolderRequested();
    void cancelRequested();
    void removeRequested(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chips of two lists look the same: the composer refreshes on every keystroke, and the
    // chips are rebuilt only when the list really changed.
    static bool sameChips(const PendingChatAttachments& a, const PendingChatAttachments& b);
    void rebuildChips();

    PendingChatAttachments attachments_;
    QPushButton* folder_;
    QWidget* chips_;
    FlowLayout* chipLayout_;
};

} // namespace tolvane
