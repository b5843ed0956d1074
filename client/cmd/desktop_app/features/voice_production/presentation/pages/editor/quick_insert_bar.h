#pragma once

// Types a chapter line by line: a role and a line; Enter appends the line after the chapter's last
// one and keeps the bar ready for the next. An empty Enter or Esc closes it.

#include "features/voice_production/domain/models/dialogue_line.h"
#include "features/voice_production/presentation/pages/editor/role_autocomplete.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {


class QuickInsertBar : public QWidget {
    Q_OBJECT
public:
    QuickInsertBar(ProviderContainer& scope, QString projectId, QString chapterId, std::function<void()> onInserted,
        std::function<void()> onClose, QWidget* parent = nullptr);

    // Empties the bar and puts the focus in its line field, as each opening has it.
    void open();
    // The chapter's lines changed: a role is taken only while none is typed.
    void setLines(std::vector<DialogueLine> lines);
    QLineEdit* roleField() const { return role_; }
    QLineEdit* lineField() const { return line_; }
    void submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProviderContainer& scope_;
    QString projectId_;
    QString chapterId_;
    std::function<void()> onInserted_;
    std::function<void()> onClose_;
    std::vector<DialogueLine> lines_;
    QLineEdit* role_ = nullptr;
    QLineEdit* line_ = nullptr;
};

} // namespace tolvane::voice_production
