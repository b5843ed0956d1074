#pragma once

// The add/edit category form: label rows, sample texts, the chosen model and the share flag.
// Every label made in the form is top-level, with a code the client makes up.

#include "features/classifier_manager/domain/classifier_models.h"

#include <optional>

namespace tolvane {

struct LabelFormState {
    QString code;
    QString name;
    QString parentCode;
    int level = 1;

    // A fresh random UUID code, no name, top level.
    static LabelFormState create();
    bool isValid() const { return !code.trimmed().isEmpty() && !name.trimmed().isEmpty(); }
    LabelNode toLabelNode() const { return {code.trimmed(), name.trimmed(), parentCode.trimmed(), level}; }
    LabelFormState withName(QString newName) const;

    friend bool operator==(const LabelFormState&, const LabelFormState&) = default;
};

struct CategoryFormState {
    QList<LabelFormState> labels{LabelFormState::create()};
    QStringList sampleTexts{QString()};
    std::optional<EmbeddingModelRef> embeddingModel;
    bool shared = false;
    bool isSubmitting = false;
    std::optional<QString> errorMessage;

    static CategoryFormState initial() { return {}; }

    friend bool operator==(const CategoryFormState&, const CategoryFormState&) = default;
};

} // namespace tolvane
