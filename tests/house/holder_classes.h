#pragma once

// The app's state holders read from its headers: every class deriving from Notifier, directly or
// through another holder (templates by their own name, a qualified base by its last part).
//
//   const std::set<std::string> holders = holdersIn(headers);   // "path#Class"

#include "source_tokens.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::house {

// A class defined in a header, with the names of its bases (templates by their own name).
struct ClassHead {
    std::string name;
    std::vector<std::string> bases;
    int line = 0;
};

inline std::vector<ClassHead> classHeadsIn(const std::string& source)
{
    const std::vector<Token> t = tokens(withoutNoise(source));
    std::vector<ClassHead> heads;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].text != "class" && t[i].text != "struct") {
            continue;
        }
        if (i > 0 && (t[i - 1].text == "<" || t[i - 1].text == "," || t[i - 1].text == "enum" || t[i - 1].text == "friend")) {
            continue;
        }
        std::size_t j = i + 1;
        std::string name;
        while (j < t.size() && (isIdentifier(t[j].text) || t[j].text == "::")) {
            if (t[j].text != "final") {
                name = t[j].text;
            }
            ++j;
        }
        if (name.empty() || j >= t.size() || t[j].text != ":") {
            continue;
        }
        ClassHead head{name, {}, t[i].line};
        int angle = 0;
        bool expectName = true;
        for (++j; j < t.size() && t[j].text != "{" && t[j].text != ";"; ++j) {
            const std::string& word = t[j].text;
            if (word == "<") {
                ++angle;
            } else if (word == ">") {
                --angle;
            } else if (word == "," && angle == 0) {
                expectName = true;
            } else if (angle == 0 && expectName && isIdentifier(word) && word != "public" && word != "protected" &&
                       word != "private" && word != "virtual") {
                // The last part of a qualified name: tolvane::Notifier.
                if (j + 1 < t.size() && t[j + 1].text == "::") {
                    continue;
                }
                head.bases.push_back(word);
                expectName = false;
            }
        }
        if (j < t.size() && t[j].text == "{") {
            heads.push_back(std::move(head));
        }
    }
    return heads;
}

// "path#Class" of every holder among `headers` (path, text): a class deriving from Notifier, or
// from a holder.
inline std::set<std::string> holdersIn(const std::vector<std::pair<std::string, std::string>>& headers)
{
    std::multimap<std::string, std::pair<std::string, std::vector<std::string>>> classes;  // name -> (path, bases)
    for (const auto& [path, text] : headers) {
        for (ClassHead& head : classHeadsIn(text)) {
            classes.emplace(head.name, std::make_pair(path, std::move(head.bases)));
        }
    }
    std::set<std::string> holderNames{"Notifier"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, where] : classes) {
            if (holderNames.count(name) > 0) {
                continue;
            }
            for (const std::string& base : where.second) {
                if (holderNames.count(base) > 0) {
                    holderNames.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    std::set<std::string> found;
    for (const auto& [name, where] : classes) {
        if (name != "Notifier" && holderNames.count(name) > 0) {
            found.insert(where.first + "#" + name);
        }
    }
    return found;
}

// The class names of holdersIn.
inline std::set<std::string> holderNamesIn(const std::vector<std::pair<std::string, std::string>>& headers)
{
    std::set<std::string> names;
    for (const std::string& holder : holdersIn(headers)) {
        names.insert(holder.substr(holder.find('#') + 1));
    }
    return names;
}

}  // namespace tolvane::house
