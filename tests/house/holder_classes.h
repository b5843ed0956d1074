#pragma once

// The app's state holders read from its sources: a class deriving from NotifierBase (Notifier<…>
// among them), directly or through another holder; an alias of one (`using X = StateHolder<…>`, a
// typedef); and a provider declared at namespace scope whose holder is made in place.
//
//   const std::set<std::string> holders = holdersIn(sources);   // "path#Name"

#include "source_outline.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::house {

// "path#Name" of every holder among `sources` (path, text): a class deriving from NotifierBase or
// from a holder, an alias of a holder, and a provider declared at namespace scope whose holder is
// made in place (a holder template given its state there).
inline std::set<std::string> holdersIn(const std::vector<std::pair<std::string, std::string>>& sources)
{
    SourceOutline outline;
    for (const auto& [path, text] : sources) {
        outline.add(path, text);
    }
    const std::set<std::string> roots{"NotifierBase", "Notifier"};
    std::set<std::string> holderNames = roots;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, outlined] : outline.classes) {
            for (const std::string& base : outlined.bases) {
                if (holderNames.count(base) > 0 && holderNames.insert(name).second) {
                    grew = true;
                }
            }
        }
        for (const FileDeclaration& alias : outline.aliases) {
            if (holderNames.count(typeHead(alias.type)) > 0 && holderNames.insert(alias.name).second) {
                grew = true;
            }
        }
    }
    std::set<std::string> found;
    for (const auto& [name, outlined] : outline.classes) {
        if (roots.count(name) == 0 && holderNames.count(name) > 0) {
            for (const auto& [path, line] : outlined.places) {
                found.insert(path + "#" + name);
            }
        }
    }
    for (const FileDeclaration& alias : outline.aliases) {
        if (holderNames.count(typeHead(alias.type)) > 0) {
            found.insert(alias.file + "#" + alias.name);
        }
    }
    for (const FileDeclaration& declared : outline.globals) {
        const std::string head = typeHead(declared.type);
        const std::vector<std::string> held = templateArguments(declared.type);
        if ((head == "NotifierProvider" || head == "NotifierProviderFamily") && !held.empty()
            && held.front().find('<') != std::string::npos && holderNames.count(typeHead(held.front())) > 0) {
            found.insert(declared.file + "#" + declared.name);
        }
    }
    return found;
}

// The names of holdersIn.
inline std::set<std::string> holderNamesIn(const std::vector<std::pair<std::string, std::string>>& sources)
{
    std::set<std::string> names;
    for (const std::string& holder : holdersIn(sources)) {
        names.insert(holder.substr(holder.find('#') + 1));
    }
    return names;
}

}  // namespace tolvane::house
