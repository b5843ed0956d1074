#pragma once

// The card of one synonym group: its main word, its synonyms as chips, edit and delete. The list
// keeps a card per group id and sets it to the group read again: the main word is set in place and
// a chip is kept per synonym, so an edit makes only the chips of synonyms added and takes only
// those of synonyms removed. The buttons act on the group the card shows at the press.

#include "features/analysis_assets/domain/dictionary_view_models.h"

#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <functional>

class QLabel;

namespace tolvane {

class FlowLayout;

// A synonym in a rounded box, quieter than the main word.
class SynonymPill : public TintedBox {
public:
    explicit SynonymPill(const QString& text);
    void setText(const QString& text);

private:
    QLabel* word_;
};

class SynonymGroupCard : public TintedBox {
    Q_OBJECT
public:
    using Action = std::function<void(const SynonymGroup&)>;

    SynonymGroupCard(const SynonymGroup& group, Action edit, Action remove, QWidget* parent = nullptr);

    const SynonymGroup& group() const { return group_; }
    void setGroup(const SynonymGroup& group);

private:
    void showGroup();

    SynonymGroup group_;
    QLabel* mainWord_;
    FlowLayout* chipsFlow_;
    KeyedWidgets<QString, SynonymPill> chips_;
};

} // namespace tolvane
