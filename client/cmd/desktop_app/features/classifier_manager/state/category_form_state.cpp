/*
 * Makes label rows as plain values: a new row gets a random code, and renaming returns a copy with
 * the same code.
 */
#include "features/classifier_manager/state/category_form_state.h"

#include <QUuid>

namespace tolvane {

LabelFormState LabelFormState::create()
{
    return {QUuid::createUuid().toString(QUuid::WithoutBraces), QString(), QString(), 1};
}

LabelFormState LabelFormState::withName(QString newName) const
{
    LabelFormState next = *this;
    next.name = std::move(newName);
    return next;
}

} // namespace tolvane
