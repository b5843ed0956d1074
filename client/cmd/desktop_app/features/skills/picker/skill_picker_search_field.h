#pragma once

// The picker's search: a search icon beside one line without autocorrection, and a clear button
// while there is a query.

#include <QWidget>

class QAction;
class QLineEdit;

namespace tolvane {

class ThemedTextField;

class SkillPickerSearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 20;
    static constexpr int kGap = 8;

    explicit SkillPickerSearchField(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const;
    // Empties the field; the query becomes empty.
    void clearQuery();
    QAction* clearAction() const { return clear_; }

signals:
    void queryChanged(const QString& query);

private:
    ThemedTextField* field_;
    QAction* clear_;
};

} // namespace tolvane
