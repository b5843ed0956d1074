#pragma once

// Items of a paged listing gathered by id: an item that comes again on a later page must be the
// same item byte for byte and is then listed once; a repeat with other contents fails the listing.

#include "features/llm/data/common/llm_reply_error.h"

#include <map>
#include <string>
#include <vector>

namespace tolvane {

template <class Item>
class RepeatCheckedItems {
public:
    // Throws LlmReplyError for a repeat that differs from its first copy.
    void add(const std::string& id, const Item& item)
    {
        std::string encoded = item.SerializeAsString();
        const auto [known, inserted] = encodedById_.emplace(id, std::move(encoded));
        if (!inserted) {
            if (known->second != item.SerializeAsString())
                throw LlmReplyError("listing repeats an item with other contents");
            return;
        }
        items_.push_back(item);
    }

    const std::vector<Item>& items() const { return items_; }
    std::vector<Item> take() { return std::move(items_); }

private:
    std::vector<Item> items_;
    std::map<std::string, std::string> encodedById_;
};

} // namespace tolvane
