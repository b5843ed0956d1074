#pragma once

// Reading skills for people: the one-line summary a row shows and the search over titles,
// descriptions and tags.
//
//   QString line = skillShortDescription(skill);
//   std::vector<llm::Skill> shown = filterSkillsForQuery(state.skills, query);

#include "brivanta/facade/llm/skills.pb.h"

#include <QString>

#include <vector>

namespace tolvane {

// The description; without one, the first two lines of the body that are neither blank nor
// headings, joined by one blank.
QString skillShortDescription(const brivanta::facade::llm::Skill& skill);

// Case-insensitive containment of the trimmed query in the title, description or a tag; a blank
// query keeps every skill. The order stays.
std::vector<brivanta::facade::llm::Skill> filterSkillsForQuery(
    const std::vector<brivanta::facade::llm::Skill>& skills, const QString& query);

} // namespace tolvane
