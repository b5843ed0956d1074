#pragma once

// Asks for the title of a new chapter. Add (or Enter) hands the text, untrimmed, to the callback and
// closes; an empty title still adds a chapter, which the node agent names.

#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>

class QLineEdit;

namespace tolvane::voice_production {

class AddChapterDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    using OnAdd = std::function<void(QString)>;

    static AddChapterDialog* open(QWidget* parent, OnAdd onAdd);

    QLineEdit* field() const { return field_; }
    void add();

private:
    struct Parts;
    AddChapterDialog(QWidget* parent, OnAdd onAdd, Parts parts);
    static Parts buildParts();

    OnAdd onAdd_;
    QLineEdit* field_;
};

} // namespace tolvane::voice_production
