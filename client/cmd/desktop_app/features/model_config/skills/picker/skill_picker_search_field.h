#pragma once

// The picker's search: one line with a search icon, no autocorrection, and a clear button while
// there is a query.

#include "core/widgets/themed_text_field.h"

class QAction;

namespace tolvane {

class SkillPickerSearchField : public ThemedTextField {
    Q_OBJECT
public:
    explicit SkillPickerSearchField(QWidget* parent = nullptr);

    // Empties the field; the query becomes empty.
    void clearQuery();
    QAction* clearAction() const { return clear_; }

signals:
    void queryChanged(const QString& query);

private:
    QAction* clear_;
};

} // namespace tolvane
