#pragma once

// One secret of the skill secret dialog: the skill's title, a hidden field labelled with the
// secret's name, where it goes (environment variable → script) and the digest of the one consumer
// allowed to read it.

#include "features/chat/engine/run_skill_secret_input.h"

#include <QWidget>

class QLineEdit;

namespace tolvane {

class SecretRequirementField : public QWidget {
    Q_OBJECT
public:
    explicit SecretRequirementField(const SkillSecretInputRequirement& requirement, QWidget* parent = nullptr);
    ~SecretRequirementField() override;

    QLineEdit* input() const { return input_; }
    bool isFilled() const;
    // The UTF-8 bytes of the typed text; the field is wiped at once.
    std::string takeValue();
    // Empties the field and overwrites the text buffer it held.
    void wipe();

    // "SHA-256: " and the digest in lower-case hexadecimal, two digits a byte.
    static QString digestLine(const std::string& digest);

signals:
    void edited();

private:
    QLineEdit* input_;
};

} // namespace tolvane
