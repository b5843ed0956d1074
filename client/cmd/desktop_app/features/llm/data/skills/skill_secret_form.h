#pragma once

// The dialog's side of skill secrets: how a requirement's digest is shown, whether the form may be
// submitted, and the inputs it yields. Entered values are wiped once the inputs are built.

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class SkillSecretForm {
public:
    explicit SkillSecretForm(std::vector<llm::RunSkillSecretRequirement> requirements);
    ~SkillSecretForm();

    // "SHA-256: " and the digest in lower-case hexadecimal, two digits a byte.
    static QString digestLabel(const llm::RunSkillSecretRequirement& requirement);

    const std::vector<llm::RunSkillSecretRequirement>& requirements() const { return requirements_; }
    void setValue(std::size_t index, std::string value);
    // Every requirement that is not optional has a value.
    bool canSubmit() const;
    // One input per entered value, in requirement order; optional ones left empty get none. The
    // form's own copies are wiped.
    std::vector<llm::RunSkillSecretInput> takeInputs();

private:
    std::vector<llm::RunSkillSecretRequirement> requirements_;
    std::map<std::size_t, std::string> values_;
};

} // namespace tolvane
