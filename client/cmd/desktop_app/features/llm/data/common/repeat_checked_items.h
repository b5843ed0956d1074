#pragma once

// Items of a paged listing gathered by id: an item that comes again on a later page must be the
// same item and is then listed once; a repeat with other contents fails the listing. Items are
// compared as messages: the wire order of a map's entries is not stable.

#include "features/llm/data/common/llm_reply_error.h"

#include <google/protobuf/util/message_differencer.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

template <class Item>
class RepeatCheckedItems {
public:
    explicit RepeatCheckedItems(std::string conflict = "listing repeats an item with other contents")
        : conflict_(std::move(conflict))
    {
    }

    // Throws LlmReplyError for a repeat that differs from its first copy.
    void add(const std::string& id, const Item& item)
    {
        const auto [known, inserted] = indexById_.emplace(id, items_.size());
        if (!inserted) {
            if (!google::protobuf::util::MessageDifferencer::Equals(items_[known->second], item))
                throw LlmReplyError(conflict_);
            return;
        }
        items_.push_back(item);
    }

    const std::vector<Item>& items() const { return items_; }
    std::vector<Item> take()
    {
        indexById_.clear();
        return std::move(items_);
    }

private:
    std::string conflict_;
    std::vector<Item> items_;
    std::map<std::string, std::size_t> indexById_;
};

} // namespace tolvane
