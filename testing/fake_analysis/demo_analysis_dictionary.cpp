/*
 * Keeps dictionaries, stopwords, synonym groups and analysis assets in memory and gives a fake
 * facade the handlers that read and change them, so a client finds its own edits in later calls.
 * The constructor fills the stores with sample data, and serve then installs the handlers in three
 * groups. The handlers capture this, so the object must outlive their use by the facade. They hold
 * mutex_ while they touch the stores; helpers such as named, find and merge take no lock
 * themselves and rely on the handler's. A failed lookup travels in the reply's error record, not
 * in the gRPC status.
 */
#include "testing/fake_analysis/demo_analysis_dictionary.h"

#include "testing/fake_analysis/sample_analysis_worker.h"

#include <algorithm>
#include <chrono>
#include <sstream>

namespace tolvane::test {

namespace {

namespace fa = brivanta::facade::analysis;
namespace sync = brivanta::client::node_agent::sync;
namespace common = brivanta::client::common;

// Whole seconds since the Unix epoch, so two changes within the same second carry the same stamp.
std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The reply's error record saying what was not found; the call itself succeeds, as the node
// agent's facade answers.
template <class Reply>
grpc::Status notFound(Reply* reply, const std::string& what)
{
    // mutable_error creates the record on first use and returns the same one afterwards, so both
    // calls fill one error. Any reply type with such a field fits the template.
    reply->mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    reply->mutable_error()->set_message(what + " not found");
    return grpc::Status::OK;
}

// Lines of "word [pos [weight]]", as the dictionary's export writes them; blank and '#' lines skipped.
std::vector<fa::DictionaryEntry> entriesOf(const std::string& text)
{
    std::vector<fa::DictionaryEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string word;
        // Reading a token skips leading spaces, so a line of spaces fails here like an empty one,
        // and an indented '#' is still seen as a comment. front() is reached only with a word that
        // has at least one character.
        if (!(tokens >> word) || word.front() == '#')
            continue;
        fa::DictionaryEntry entry;
        entry.set_word(word);
        std::string pos;
        double weight = 1.0;
        if (tokens >> pos)
            entry.set_pos(pos);
        // A failed number read can leave 0 in weight, so the default is set again. "apple n 2.5"
        // gives pos "n" and weight 2.5; "apple n" and "apple n x" both give weight 1.0. The second
        // token is taken as pos whatever it looks like.
        if (!(tokens >> weight))
            weight = 1.0;
        entry.set_weight(weight);
        entries.push_back(entry);
    }
    return entries;
}

// How many lines of content an asset holds.
std::int64_t linesOf(const std::string& content)
{
    // Empty lines add nothing: "a\n\nb\n" counts 2. A line holding just spaces is not empty and
    // counts.
    std::int64_t count = 0;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line))
        count += !line.empty();
    return count;
}

} // namespace

// Seeds one dictionary with its entries, the stopwords of one language, one synonym group and one
// asset, so list calls have something to show before a client has written anything.
DemoAnalysisDictionary::DemoAnalysisDictionary()
{
    const SampleDictionaryResources sample = sampleDictionaryResources();
    dictionaries_.push_back({sample.dictionary, sample.entries});
    stopwords_[sample.stopwordsLanguage] = sample.stopwords;
    synonyms_.push_back(sample.synonyms);
    const sync::AnalysisAssetKey& key = sample.asset.key();
    // The sample describes its asset by a manifest and separate content. Both are put into the
    // form of an upsert request, which is what the upsert handler stores and what manifest() reads
    // back.
    Asset asset;
    asset.stored.set_space_id(key.space_id());
    asset.stored.set_type(key.type());
    asset.stored.set_language(key.language());
    asset.stored.set_asset_id(key.asset_id());
    asset.stored.set_display_name(sample.asset.display_name());
    asset.stored.set_format(sync::ANALYSIS_ASSET_FORMAT_TEXT_LINES_UTF8);
    asset.stored.set_content(sample.assetContent);
    asset.stored.set_enabled(true);
    asset.stored.set_file_name(sample.asset.file_name());
    // The upsert handler takes a zero updatedAt as the mark of a new asset, so this stamp also
    // decides how the next upsert sets the version.
    asset.updatedAt = sample.asset.updated_at();
    // The key is type, language and asset id. The space is not part of it, so an upsert that
    // differs from a held asset just in its space replaces that asset.
    assets_[{key.type(), key.language(), key.asset_id()}] = asset;
    ruleFormOptions_ = sample.ruleFormOptions;
}

// Assigns over the handlers the facade held for these calls. Facades served by the same object
// share its stores and see each other's changes.
void DemoAnalysisDictionary::serve(FakeAnalysisDictionaryFacadeService& facade)
{
    serveDictionaries(facade);
    serveWordLists(facade);
    serveAssets(facade);
}

// Finds a dictionary by name and language together, or makes an enabled custom one. spaceId is
// used for a new dictionary alone; a held one keeps the space it has. The reference must not be
// kept after the lock is released, since another call may delete the dictionary.
DemoAnalysisDictionary::Dictionary& DemoAnalysisDictionary::named(const std::string& name, const std::string& language,
    const std::string& spaceId)
{
    const auto held = std::find_if(dictionaries_.begin(), dictionaries_.end(), [&](const Dictionary& dictionary) {
        return dictionary.info.name() == name && dictionary.info.language() == language;
    });
    if (held != dictionaries_.end())
        return *held;
    Dictionary& made = dictionaries_.emplace_back();
    // The counter is shared with synonym groups and does not go back on a delete, so a number is
    // not handed out twice: after "dict-demo-4" the next new group is "syn-demo-5".
    made.info.set_id("dict-demo-" + std::to_string(++made_));
    made.info.set_name(name);
    made.info.set_language(language);
    made.info.set_kind("custom");
    made.info.set_enabled(true);
    made.info.set_created_at(now());
    made.info.set_space_id(spaceId);
    return made;
}

// Null when no dictionary has the id. The handlers answer that with notFound, except the import,
// which may still go by name.
DemoAnalysisDictionary::Dictionary* DemoAnalysisDictionary::find(const std::string& id)
{
    const auto found = std::find_if(dictionaries_.begin(), dictionaries_.end(),
        [&id](const Dictionary& dictionary) { return dictionary.info.id() == id; });
    return found == dictionaries_.end() ? nullptr : &*found;
}

// The count is taken from the entries when a reply is built and set on a copy, so code that adds
// or removes entries need not keep info's own count in step.
fa::DictionaryInfo DemoAnalysisDictionary::counted(const Dictionary& dictionary) const
{
    fa::DictionaryInfo info = dictionary.info;
    info.set_entry_count(int(dictionary.entries.size()));
    return info;
}

// Returns how many entries were added, updated and skipped, matching by exact word. With a and b
// held and b and c coming in, the result is 1, 1, 0, or 1, 0, 1 when skipExisting is set. A word
// that comes twice meets its own first copy: a new c, c gives one added and one updated.
std::tuple<int, int, int> DemoAnalysisDictionary::merge(Dictionary& dictionary,
    const std::vector<fa::DictionaryEntry>& entries, bool skipExisting)
{
    int added = 0;
    int updated = 0;
    int skipped = 0;
    // Taken by value because the time stamps are written into the entry before it is stored.
    for (fa::DictionaryEntry entry : entries) {
        entry.set_updated_at(now());
        const auto held = std::find_if(dictionary.entries.begin(), dictionary.entries.end(),
            [&entry](const fa::DictionaryEntry& stored) { return stored.word() == entry.word(); });
        if (held == dictionary.entries.end()) {
            entry.set_created_at(entry.updated_at());
            dictionary.entries.push_back(entry);
            ++added;
        } else if (skipExisting) {
            ++skipped;
        } else {
            // The assignment below replaces the whole stored entry, so its creation time has to be
            // carried over first.
            entry.set_created_at(held->created_at());
            *held = entry;
            ++updated;
        }
    }
    // Stamped even when all entries were skipped or none were given.
    dictionary.info.set_updated_at(now());
    return {added, updated, skipped};
}

void DemoAnalysisDictionary::serveDictionaries(FakeAnalysisDictionaryFacadeService& facade)
{
    facade.ListDictionariesHandler = [this](const fa::ListDictionariesRequest& request, fa::ListDictionariesResponse* reply) {
        std::lock_guard lock(mutex_);
        for (const Dictionary& dictionary : dictionaries_) {
            const fa::DictionaryInfo& info = dictionary.info;
            // The filters combine, and an empty language or kind lets all values pass. The
            // dictionaries come out in the order they are held.
            if ((!request.language().empty() && info.language() != request.language())
                || (!request.kind().empty() && info.kind() != request.kind())
                || (request.enabled_only() && !info.enabled()))
                continue;
            *reply->add_dictionaries() = counted(dictionary);
        }
        return grpc::Status::OK;
    };
    facade.UpsertDictionaryHandler = [this](const fa::UpsertDictionaryRequest& request, fa::UpsertDictionaryResponse* reply) {
        std::lock_guard lock(mutex_);
        Dictionary* held = &named(request.name(), request.language(), request.space_id());
        held->info.set_description(request.description());
        // Entries are merged into what the dictionary holds: words absent from the request stay.
        // The description above is replaced even by an empty one.
        merge(*held, {request.entries().begin(), request.entries().end()}, false);
        *reply->mutable_dictionary() = counted(*held);
        return grpc::Status::OK;
    };
    facade.DeleteDictionaryHandler = [this](const fa::DeleteDictionaryRequest& request, fa::DeleteDictionaryResponse* reply) {
        std::lock_guard lock(mutex_);
        // The size before and after tells whether the id matched, and so which answer to give.
        const auto before = dictionaries_.size();
        std::erase_if(dictionaries_, [&request](const Dictionary& dictionary) { return dictionary.info.id() == request.dictionary_id(); });
        if (dictionaries_.size() == before)
            return notFound(reply, "dictionary " + request.dictionary_id());
        reply->set_success(true);
        return grpc::Status::OK;
    };
    facade.UpdateDictionaryEnabledHandler = [this](const fa::UpdateDictionaryEnabledRequest& request,
                                                fa::UpdateDictionaryEnabledResponse* reply) {
        std::lock_guard lock(mutex_);
        Dictionary* dictionary = find(request.dictionary_id());
        if (!dictionary)
            return notFound(reply, "dictionary " + request.dictionary_id());
        dictionary->info.set_enabled(request.enabled());
        reply->set_success(true);
        return grpc::Status::OK;
    };
    facade.AddDictionaryEntriesHandler = [this](const fa::AddDictionaryEntriesRequest& request,
                                            fa::AddDictionaryEntriesResponse* reply) {
        std::lock_guard lock(mutex_);
        Dictionary* dictionary = find(request.dictionary_id());
        if (!dictionary)
            return notFound(reply, "dictionary " + request.dictionary_id());
        const auto [added, updated, skipped] =
            merge(*dictionary, {request.entries().begin(), request.entries().end()}, request.skip_existing());
        reply->set_added_count(added);
        reply->set_updated_count(updated);
        reply->set_skipped_count(skipped);
        return grpc::Status::OK;
    };
    facade.RemoveDictionaryEntriesHandler = [this](const fa::RemoveDictionaryEntriesRequest& request,
                                                fa::RemoveDictionaryEntriesResponse* reply) {
        std::lock_guard lock(mutex_);
        Dictionary* dictionary = find(request.dictionary_id());
        if (!dictionary)
            return notFound(reply, "dictionary " + request.dictionary_id());
        // Words the dictionary does not hold are passed over, so the count can be lower than the
        // number of words asked for and 0 is no error.
        const auto removed = std::erase_if(dictionary->entries, [&request](const fa::DictionaryEntry& entry) {
            return std::find(request.words().begin(), request.words().end(), entry.word()) != request.words().end();
        });
        reply->set_removed_count(int(removed));
        return grpc::Status::OK;
    };
    facade.UpdateDictionaryEntryHandler = [this](const fa::UpdateDictionaryEntryRequest& request,
                                              fa::UpdateDictionaryEntryResponse* reply) {
        std::lock_guard lock(mutex_);
        Dictionary* dictionary = find(request.dictionary_id());
        if (!dictionary)
            return notFound(reply, "dictionary " + request.dictionary_id());
        // Looked up before the merge, which would otherwise add an unknown word where this call
        // has to answer that it was not found.
        const auto held = std::find_if(dictionary->entries.begin(), dictionary->entries.end(),
            [&request](const fa::DictionaryEntry& entry) { return entry.word() == request.entry().word(); });
        if (held == dictionary->entries.end())
            return notFound(reply, "entry " + request.entry().word());
        // The word is known to be held, so merge overwrites it in place and adds no element. That
        // keeps held valid for the reply below, which then shows the new values with the old
        // creation time.
        merge(*dictionary, {request.entry()}, false);
        reply->set_success(true);
        *reply->mutable_entry() = *held;
        return grpc::Status::OK;
    };
    facade.QueryEntriesHandler = [this](const fa::QueryEntriesRequest& request, fa::QueryEntriesResponse* reply) {
        std::lock_guard lock(mutex_);
        Dictionary* dictionary = find(request.dictionary_id());
        if (!dictionary)
            return notFound(reply, "dictionary " + request.dictionary_id());
        // Points into the stored entries instead of copying them. The pointers hold because the
        // lock is kept and nothing changes the entries before the reply is filled.
        std::vector<const fa::DictionaryEntry*> matching;
        // An empty keyword is found at position 0 of any word, so it matches all entries.
        for (const fa::DictionaryEntry& entry : dictionary->entries)
            if (entry.word().find(request.keyword()) != std::string::npos)
                matching.push_back(&entry);
        // The offset is brought into the range 0 to the number of matches, and a limit of 0 or
        // less means no limit. With 10 matches, offset 8 and limit 5 the page is entries 8 and 9
        // with no more to come; offset 20 becomes 10 and gives an empty page.
        const std::size_t first = std::min<std::size_t>(std::max(request.offset(), 0), matching.size());
        const std::size_t limit = request.limit() > 0 ? std::size_t(request.limit()) : matching.size();
        const std::size_t last = std::min(matching.size(), first + limit);
        for (std::size_t i = first; i < last; ++i)
            *reply->add_entries() = *matching[i];
        // Counts all matches, not just those on this page, so a client can work out how many pages
        // there are.
        reply->set_total_count(int(matching.size()));
        reply->set_has_more(last < matching.size());
        return grpc::Status::OK;
    };
    facade.ImportDictionaryHandler = [this](const std::vector<fa::ImportDictionaryRequest>& frames,
                                         fa::ImportDictionaryResponse* reply) {
        std::lock_guard lock(mutex_);
        fa::ImportDictionaryMeta meta;
        std::string content;
        // A chunk may end in the middle of a line, so the text is joined in frame order and parsed
        // after the last frame. If several frames carry meta, the last one counts.
        for (const fa::ImportDictionaryRequest& frame : frames) {
            if (frame.has_meta())
                meta = frame.meta();
            else
                content += frame.content_chunk();
        }
        // Into the dictionary named by id, else by its name (made when new).
        Dictionary* dictionary = find(meta.dictionary_id());
        // An unknown id is an error when there is no name to go by. With a name given, the import
        // falls back to it.
        if (!dictionary && meta.name().empty())
            return notFound(reply, "dictionary " + meta.dictionary_id());
        if (!dictionary)
            dictionary = &named(meta.name(), meta.language(), meta.space_id());
        // Without merge the file replaces the entries. They are cleared once the dictionary is
        // settled, so an import that finds none leaves the stores as they were.
        if (!meta.merge())
            dictionary->entries.clear();
        const auto [added, updated, skipped] = merge(*dictionary, entriesOf(content), false);
        // Nothing is skipped here, so this is the number of entries read from the file. A word on
        // two lines counts twice although it is stored once.
        reply->set_imported_count(added + updated);
        return grpc::Status::OK;
    };
    facade.ExportDictionaryHandler = [this](const fa::ExportDictionaryRequest& request,
                                         grpc::ServerWriter<fa::ExportDictionaryResponse>* writer) {
        // The message is built under the lock and written after it is released, so a slow reader
        // of the stream does not hold up the other calls.
        fa::ExportDictionaryResponse exported;
        {
            std::lock_guard lock(mutex_);
            Dictionary* dictionary = find(request.dictionary_id());
            if (!dictionary) {
                // The returned status is not needed: the error record in the message tells the
                // client, and the call ends with OK either way.
                notFound(&exported, "dictionary " + request.dictionary_id());
            } else {
                std::ostringstream text;
                for (const fa::DictionaryEntry& entry : dictionary->entries)
                    text << entry.word() << ' ' << entry.pos() << ' ' << entry.weight() << '\n';
                exported.set_content_chunk(text.str());
                exported.set_exported_count(int(dictionary->entries.size()));
            }
            // The whole export goes out as one message, so it is marked as the last one, with an
            // error or with content.
            exported.set_done(true);
        }
        writer->Write(exported);
        return grpc::Status::OK;
    };
}

void DemoAnalysisDictionary::serveWordLists(FakeAnalysisDictionaryFacadeService& facade)
{
    facade.GetStopwordsHandler = [this](const fa::GetStopwordsRequest& request, fa::GetStopwordsResponse* reply) {
        std::lock_guard lock(mutex_);
        // Indexing makes an empty list for a language not seen before, so asking for one gives no
        // words and no error.
        for (const std::string& word : stopwords_[request.language()])
            reply->add_words(word);
        return grpc::Status::OK;
    };
    facade.AddStopwordsHandler = [this](const fa::AddStopwordsRequest& request, fa::AddStopwordsResponse* reply) {
        std::lock_guard lock(mutex_);
        std::vector<std::string>& words = stopwords_[request.language()];
        int added = 0;
        for (const std::string& word : request.words()) {
            // The check also sees words added earlier in this loop: asking for a, a on an empty
            // list adds one and reports 1.
            if (word.empty() || std::find(words.begin(), words.end(), word) != words.end())
                continue;
            words.push_back(word);
            ++added;
        }
        reply->set_added_count(added);
        return grpc::Status::OK;
    };
    facade.RemoveStopwordsHandler = [this](const fa::RemoveStopwordsRequest& request, fa::RemoveStopwordsResponse* reply) {
        std::lock_guard lock(mutex_);
        // The count is of words taken out of the list. A language without a list gives 0.
        const auto removed = std::erase_if(stopwords_[request.language()], [&request](const std::string& word) {
            return std::find(request.words().begin(), request.words().end(), word) != request.words().end();
        });
        reply->set_removed_count(int(removed));
        return grpc::Status::OK;
    };
    facade.ListSynonymGroupsHandler = [this](const fa::ListSynonymGroupsRequest& request, fa::ListSynonymGroupsResponse* reply) {
        std::lock_guard lock(mutex_);
        for (const fa::SynonymGroup& group : synonyms_)
            if (request.language().empty() || group.language() == request.language())
                *reply->add_groups() = group;
        return grpc::Status::OK;
    };
    facade.UpsertSynonymGroupHandler = [this](const fa::UpsertSynonymGroupRequest& request,
                                           fa::UpsertSynonymGroupResponse* reply) {
        std::lock_guard lock(mutex_);
        // A given id must belong to a held group, while an empty id asks for a new one. Language,
        // space and creation time are set for a new group and left alone on a held one.
        fa::SynonymGroup* group = nullptr;
        if (!request.group_id().empty()) {
            const auto held = std::find_if(synonyms_.begin(), synonyms_.end(),
                [&request](const fa::SynonymGroup& stored) { return stored.id() == request.group_id(); });
            if (held == synonyms_.end())
                return notFound(reply, "synonym group " + request.group_id());
            group = &*held;
        } else {
            group = &synonyms_.emplace_back();
            group->set_id("syn-demo-" + std::to_string(++made_));
            group->set_language(request.language());
            group->set_space_id(request.space_id());
            group->set_created_at(now());
        }
        // An empty main word or synonym list means no change, so a client can send one without
        // losing the other. A list that is sent replaces the held one as a whole.
        if (!request.main_word().empty())
            group->set_main_word(request.main_word());
        if (!request.synonyms().empty())
            *group->mutable_synonyms() = request.synonyms();
        group->set_updated_at(now());
        *reply->mutable_group() = *group;
        return grpc::Status::OK;
    };
    facade.DeleteSynonymGroupHandler = [this](const fa::DeleteSynonymGroupRequest& request,
                                           fa::DeleteSynonymGroupResponse* reply) {
        std::lock_guard lock(mutex_);
        if (std::erase_if(synonyms_, [&request](const fa::SynonymGroup& group) { return group.id() == request.group_id(); }) == 0)
            return notFound(reply, "synonym group " + request.group_id());
        reply->set_success(true);
        return grpc::Status::OK;
    };
}

// Builds the description of an asset from its key and its stored request. The space comes from the
// request because the key does not carry it.
sync::AnalysisAssetManifest DemoAnalysisDictionary::manifest(const AssetKey& key, const Asset& asset)
{
    sync::AnalysisAssetManifest manifest;
    manifest.mutable_key()->set_space_id(asset.stored.space_id());
    manifest.mutable_key()->set_type(sync::AnalysisAssetType(std::get<0>(key)));
    manifest.mutable_key()->set_language(std::get<1>(key));
    manifest.mutable_key()->set_asset_id(std::get<2>(key));
    manifest.set_format(asset.stored.format());
    manifest.set_display_name(asset.stored.display_name());
    manifest.set_file_name(asset.stored.file_name());
    // The size of a binary asset is that of its serialized payload, otherwise the number of bytes
    // in the text. "ab\ncd\n" has size 6 and, below, 2 entries.
    manifest.set_size_bytes(std::int64_t(asset.stored.format() == sync::ANALYSIS_ASSET_FORMAT_PROTO_BINARY
            ? asset.stored.payload().ByteSizeLong()
            : asset.stored.content().size()));
    // A binary payload has no lines to count and is reported as one entry.
    manifest.set_entry_count(asset.stored.format() == sync::ANALYSIS_ASSET_FORMAT_PROTO_BINARY
            ? 1
            : linesOf(asset.stored.content()));
    manifest.set_updated_at(asset.updatedAt);
    manifest.set_version(asset.version);
    return manifest;
}

void DemoAnalysisDictionary::serveAssets(FakeAnalysisDictionaryFacadeService& facade)
{
    facade.ListAnalysisAssetsHandler = [this](const fa::ListFacadeAnalysisAssetsRequest& request,
                                           fa::ListFacadeAnalysisAssetsResponse* reply) {
        std::lock_guard lock(mutex_);
        for (const auto& [key, asset] : assets_) {
            // An empty list of types asks for all types; otherwise one match is enough. The
            // language has to fit as well.
            const bool typeAsked = request.types().empty()
                || std::find(request.types().begin(), request.types().end(), std::get<0>(key)) != request.types().end();
            if (typeAsked && (request.language().empty() || std::get<1>(key) == request.language()))
                *reply->add_assets() = manifest(key, asset);
        }
        return grpc::Status::OK;
    };
    facade.GetAnalysisAssetContentHandler = [this](const fa::GetFacadeAnalysisAssetContentRequest& request,
                                                fa::GetFacadeAnalysisAssetContentResponse* reply) {
        std::lock_guard lock(mutex_);
        const AssetKey key{request.type(), request.language(), request.asset_id()};
        const auto held = assets_.find(key);
        if (held == assets_.end())
            return notFound(reply, "asset " + request.asset_id());
        *reply->mutable_asset() = manifest(key, held->second);
        reply->set_content(held->second.stored.content());
        // Copied just when one was stored, so the reply's payload stays unset for a text asset
        // instead of being present but empty.
        if (held->second.stored.has_payload())
            *reply->mutable_payload() = held->second.stored.payload();
        return grpc::Status::OK;
    };
    facade.UpsertAnalysisAssetHandler = [this](const fa::UpsertFacadeAnalysisAssetRequest& request,
                                            fa::UpsertFacadeAnalysisAssetResponse* reply) {
        std::lock_guard lock(mutex_);
        const AssetKey key{request.type(), request.language(), request.asset_id()};
        // Indexing creates the asset when the key is new, so the steps below serve both a first
        // upload and a replacement.
        Asset& asset = assets_[key];
        // Has to run before updatedAt is set below, because zero there means the asset was just
        // created. A first upload gets version 1 and the next one 2.
        asset.version = asset.updatedAt == 0 ? 1 : asset.version + 1;
        // The request is kept whole, so a field left out of a later upload is gone from the asset,
        // not carried over.
        asset.stored = request;
        asset.updatedAt = now();
        *reply->mutable_asset() = manifest(key, asset);
        return grpc::Status::OK;
    };
    facade.DeleteAnalysisAssetHandler = [this](const fa::DeleteFacadeAnalysisAssetRequest& request,
                                            fa::DeleteFacadeAnalysisAssetResponse* reply) {
        std::lock_guard lock(mutex_);
        if (assets_.erase({request.type(), request.language(), request.asset_id()}) == 0)
            return notFound(reply, "asset " + request.asset_id());
        reply->set_success(true);
        return grpc::Status::OK;
    };
    // No handler here changes these options, so a prepared success reply is enough and the lock is
    // not needed.
    facade.ListAnalysisRuleFormOptionsReplies.setFallback(
        UnaryReply<fa::ListAnalysisRuleFormOptionsResponse>::success(ruleFormOptions_));
}

} // namespace tolvane::test
