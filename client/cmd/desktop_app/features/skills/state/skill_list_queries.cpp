/*
 * Derives a row's summary from a skill and filters the list for a search, keeping no state between
 * calls.
 */
#include "features/skills/state/skill_list_queries.h"

#include <QStringList>

namespace tolvane {

namespace llm = brivanta::facade::llm;

QString skillShortDescription(const llm::Skill& skill)
{
    const QString description = QString::fromStdString(skill.description());
    if (!description.isEmpty())
        return description;
    QStringList kept;
    for (const QString& line : QString::fromStdString(skill.content()).split(QLatin1Char('\n'))) {
        // Only a # in the first column marks a heading. The lines "# Title", "", "Runs tests.",
        // "Reports failures.", "More." give "Runs tests. Reports failures."
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        kept.append(line);
        if (kept.size() == 2)
            break;
    }
    return kept.join(QLatin1Char(' ')).trimmed();
}

std::vector<llm::Skill> filterSkillsForQuery(const std::vector<llm::Skill>& skills, const QString& query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return skills;
    // Both sides are lowered, so the needle must already be in lower case when it gets here.
    const auto has = [&needle](const std::string& text) {
        return QString::fromStdString(text).toLower().contains(needle);
    };
    std::vector<llm::Skill> passed;
    for (const llm::Skill& skill : skills) {
        bool tagged = false;
        // Once a tag has matched, the || keeps has() from running on the rest.
        for (const std::string& tag : skill.tags())
            tagged = tagged || has(tag);
        if (tagged || has(skill.title()) || has(skill.description()))
            passed.push_back(skill);
    }
    return passed;
}

} // namespace tolvane
