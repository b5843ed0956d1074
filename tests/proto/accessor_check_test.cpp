/*
 * Runs findAccessorCollisions over the protocol the build compiles, where it must report nothing,
 * and over inputs that collide, where the wording of the reports is checked. One overload takes a
 * protoc path, an import root and file names below that root; the other takes a descriptor set, so
 * a case can be put together in memory. A protoc run that fails has to surface as an exception.
 */
#include "accessor_collisions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::proto_tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string kRoot = TOLVANE_PROTO_ROOT;

// Every .proto the build compiles into brivanta_proto (fixtures under testdata/ are skipped).
std::vector<std::string> compiledProtos()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot)) {
        const auto path = entry.path();
        if (path.extension() != ".proto" || path.string().find("/testdata/") != std::string::npos)
            continue;
        files.push_back(std::filesystem::relative(path, kRoot).string());
    }
    // Directory iteration has no specified order, so sorting hands over the same list on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(AccessorCollisionCheck, TheProtocolOfTheBuildHasNoCollisions)
{
    const auto files = compiledProtos();
    // An empty list would let the next expectation pass with no file looked at.
    ASSERT_FALSE(files.empty());
    EXPECT_THAT(findAccessorCollisions(TOLVANE_PROTOC, kRoot, files), IsEmpty());
}

TEST(AccessorCollisionCheck, ReportsEachKindOfCollisionInTheFixture)
{
    const auto found =
        findAccessorCollisions(TOLVANE_PROTOC, kRoot, {"tools/testdata/colliding.proto"});
    // ElementsAre pins the number and order of the reports as well as their text: an extra one, or
    // two swapped, fails.
    EXPECT_THAT(found,
        ElementsAre(HasSubstr("ClearBesideField: field `x` and field `clear_x` both generate "
                              "`clear_x`"),
            HasSubstr("NamedDescriptor: the message class and field `descriptor` both generate "
                      "`descriptor`"),
            HasSubstr("SizeBesideRepeated: field `item` and field `item_size` both generate "
                      "`item_size`"),
            HasSubstr("CaseBesideOneof: oneof `choice` and field `choice_case` both generate "
                      "`choice_case`")));
}

TEST(AccessorCollisionCheck, NameCollisionsThroughFieldNumberConstantsAndKeywords)
{
    google::protobuf::FileDescriptorSet set;
    auto* file = set.add_file();
    file->set_name("inline.proto");
    auto* message = file->add_message_type();
    message->set_name("M");
    auto addField = [&](const char* name, int number) {
        auto* field = message->add_field();
        field->set_name(name);
        field->set_number(number);
        field->set_type(google::protobuf::FieldDescriptorProto::TYPE_INT32);
        field->set_label(google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
    };
    addField("foo_bar", 1);
    addField("fooBar", 2);   // kFooBarFieldNumber again
    addField("class", 3);    // generated as class_
    addField("class_", 4);
    const auto found = findAccessorCollisions(set);
    // Four fields form two colliding pairs. This is an ASSERT because the lines below index both
    // reports.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_THAT(found[0], HasSubstr("`kFooBarFieldNumber`"));
    EXPECT_THAT(found[1], HasSubstr("field `class` and field `class_` both generate `class_`"));
}

TEST(AccessorCollisionCheck, AFailingProtocRunIsAnError)
{
    // An empty result means "no collisions" to the first test, so a failed run must throw instead
    // of returning one.
    EXPECT_THROW(findAccessorCollisions(TOLVANE_PROTOC, kRoot, {"tools/testdata/missing.proto"}),
        std::runtime_error);
}

} // namespace
} // namespace tolvane::proto_tools
