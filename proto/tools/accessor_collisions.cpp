/*
 * Predicts the C++ names protoc generates for each message and reports names claimed by two
 * sources. The overload that takes file names has protoc write a temporary descriptor set, parses
 * it and passes it to the other overload, which walks the messages through checkMessage. There,
 * names are claimed in a fixed order: class members, oneofs, then fields. The first claimant owns
 * a name, and later ones are reported against it.
 */
#include "accessor_collisions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane::proto_tools {
namespace {

using google::protobuf::DescriptorProto;
using google::protobuf::FieldDescriptorProto;

// protoc appends "_" to field names that are C++ keywords, which can make two names meet.
const std::set<std::string>& cppKeywords() {
  static const std::set<std::string> words = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
      "case", "catch", "char", "class", "compl", "const", "constexpr", "const_cast", "continue",
      "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
      "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
      "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
      "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
      "reinterpret_cast", "return", "short", "signed", "sizeof", "static", "static_assert",
      "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
      "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
      "volatile", "wchar_t", "while", "xor", "xor_eq", "char8_t", "char16_t", "char32_t",
      "concept", "consteval", "constinit", "co_await", "co_return", "co_yield", "requires"};
  return words;
}

// Lower-case members that every generated message class declares.
const std::set<std::string>& messageMembers() {
  static const std::set<std::string> names = {
      "descriptor", "default_instance", "internal_default_instance", "unknown_fields",
      "mutable_unknown_fields", "internal_metadata"};
  return names;
}

// Lower-cases before the keyword test, so a field `Class` gives `class_`, the same base as a field
// `class_`. Fields `Foo` and `foo` also share one base.
std::string accessorBase(const std::string& fieldName) {
  std::string name;
  for (char c : fieldName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (cppKeywords().count(name)) name += '_';
  return name;
}

// The "kFooBarFieldNumber" constant, spelled the way protoc spells it.
std::string fieldNumberConstant(const std::string& fieldName) {
  // `foo_bar` and `fooBar` have different accessors, but both give kFooBarFieldNumber, so the
  // constant has to be checked as well.
  std::string out = "k";
  bool capNext = true;
  for (char c : fieldName) {
    if (std::islower(static_cast<unsigned char>(c))) {
      out += capNext ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      capNext = false;
    } else if (std::isupper(static_cast<unsigned char>(c))) {
      out += c;
      capNext = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      out += c;
      // A digit capitalises the next letter just as an underscore does: `a1b` and `a1_b` both
      // become kA1BFieldNumber.
      capNext = true;
    } else {
      capNext = true;
    }
  }
  return out + "FieldNumber";
}

// A descriptor stores a map as a repeated message whose nested entry type is marked map_entry. The
// type name must end in a dot plus the entry's name, so `.pkg.M.MyTagsEntry` does not match an
// entry `TagsEntry`.
bool isMapField(const DescriptorProto& message, const FieldDescriptorProto& field) {
  if (field.label() != FieldDescriptorProto::LABEL_REPEATED ||
      field.type() != FieldDescriptorProto::TYPE_MESSAGE)
    return false;
  const std::string& type = field.type_name();
  for (const auto& nested : message.nested_type()) {
    if (nested.options().map_entry() && type.size() > nested.name().size() &&
        type.compare(type.size() - nested.name().size(), nested.name().size(), nested.name()) == 0 &&
        type[type.size() - nested.name().size() - 1] == '.')
      return true;
  }
  return false;
}

std::vector<std::string> generatedNames(const DescriptorProto& message,
                                        const FieldDescriptorProto& field) {
  const std::string n = accessorBase(field.name());
  const bool repeated = field.label() == FieldDescriptorProto::LABEL_REPEATED;
  const bool isMessage = field.type() == FieldDescriptorProto::TYPE_MESSAGE ||
                         field.type() == FieldDescriptorProto::TYPE_GROUP;
  const bool isString = field.type() == FieldDescriptorProto::TYPE_STRING ||
                        field.type() == FieldDescriptorProto::TYPE_BYTES;
  // Also true for a proto3 optional field, because its synthetic oneof gives it an index.
  const bool inOneof = field.has_oneof_index();

  std::vector<std::string> names = {n, "clear_" + n, "_internal_" + n,
                                    fieldNumberConstant(field.name())};
  // Must come before the repeated case: a map field is repeated too, and would otherwise claim
  // `add_` names that maps do not have.
  if (isMapField(message, field)) {
    for (const char* p : {"mutable_", "_internal_mutable_"}) names.push_back(p + n);
    names.push_back(n + "_size");
    names.push_back("_internal_" + n + "_size");
    return names;
  }
  if (repeated) {
    for (const char* p : {"add_", "mutable_", "_internal_add_", "_internal_mutable_"})
      names.push_back(p + n);
    // A repeated field `tags` claims `tags_size` here, so it collides with a field of that name.
    names.push_back(n + "_size");
    names.push_back("_internal_" + n + "_size");
    if (!isMessage) names.push_back("set_" + n);
    return names;
  }
  // A plain proto3 int32 `x` claims no `has_x`, so a field `has_x` can stand beside it; if `x` is
  // a message or sits in a oneof, the two collide.
  if (isMessage || inOneof || field.proto3_optional()) {
    names.push_back("has_" + n);
    names.push_back("_internal_has_" + n);
  }
  if (inOneof) names.push_back("set_has_" + n);
  if (!isMessage) {
    names.push_back("set_" + n);
    names.push_back("_internal_set_" + n);
  }
  if (isMessage || isString) {
    for (const char* p : {"mutable_", "release_", "set_allocated_", "_internal_mutable_"})
      names.push_back(p + n);
  }
  if (isMessage) {
    names.push_back("unsafe_arena_set_allocated_" + n);
    names.push_back("unsafe_arena_release_" + n);
  }
  return names;
}

// Checks one message, then its nested ones. Each call has its own name table, since equal names in
// different classes do not clash.
void checkMessage(const std::string& file, const std::string& scope, const DescriptorProto& message,
                  std::vector<std::string>& out) {
  const std::string full = scope.empty() ? message.name() : scope + "." + message.name();
  std::map<std::string, std::string> owner;  // generated name -> who generates it
  for (const auto& member : messageMembers()) owner[member] = "the message class";
  std::set<std::pair<std::string, std::string>> reported;  // one line per colliding pair

  // A name keeps its first owner. Claimants run one after another, so a pair always appears in the
  // same order and is reported once, with the first name they share: `foo` and `Foo` clash on
  // several names but give one line.
  auto claim = [&](const std::string& name, const std::string& who) {
    auto [it, inserted] = owner.emplace(name, who);
    if (inserted || it->second == who || !reported.emplace(it->second, who).second) return;
    out.push_back(file + ": " + full + ": " + it->second + " and " + who + " both generate `" +
                  name + "`");
  };

  for (int i = 0; i < message.oneof_decl_size(); ++i) {
    const auto& oneof = message.oneof_decl(i);
    // A proto3 optional field is a synthetic oneof named "_<field>"; it has no accessors.
    if (!oneof.name().empty() && oneof.name()[0] == '_') continue;
    const std::string o = accessorBase(oneof.name());
    const std::string who = "oneof `" + oneof.name() + "`";
    // A oneof `result` claims `result_case`, for example, so a field called `result_case` is
    // reported against it.
    for (const std::string& name : {o + "_case", "clear_" + o, "has_" + o, "clear_has_" + o})
      claim(name, who);
  }
  for (const auto& field : message.field()) {
    const std::string who = "field `" + field.name() + "`";
    for (const auto& name : generatedNames(message, field)) claim(name, who);
  }
  for (const auto& nested : message.nested_type()) {
    // Map entry types are made by protoc for map fields, not written as messages, so they are
    // skipped.
    if (!nested.options().map_entry()) checkMessage(file, full, nested, out);
  }
}

}  // namespace

std::vector<std::string> findAccessorCollisions(const google::protobuf::FileDescriptorSet& set) {
  std::vector<std::string> out;
  for (const auto& file : set.file()) {
    for (const auto& message : file.message_type()) checkMessage(file.name(), "", message, out);
  }
  return out;
}

std::vector<std::string> findAccessorCollisions(const std::string& protoc,
                                                const std::string& root,
                                                const std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  // A writable array, because mkstemp replaces the X characters in place.
  char pattern[] = "/tmp/proto_descriptors_XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("cannot create a temporary descriptor file");
  // Only the unique name is needed; protoc opens the file itself.
  close(fd);
  const fs::path out = pattern;

  // Without --include_imports, the set holds just the listed files, so messages in their imports
  // are not checked.
  std::vector<std::string> args = {protoc, "--proto_path=" + root,
                                   "--descriptor_set_out=" + out.string()};
  args.insert(args.end(), files.begin(), files.end());
  // These pointers refer to the strings in `args`, which must not change until execv has run.
  // execv also needs the closing null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // execv does not search PATH, so `protoc` has to be a path to the program.
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the parent's exit handlers and buffered output
    // copied by fork, and 127 makes the parent report failure.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fs::remove(out);
    throw std::runtime_error("protoc failed on the given files");
  }

  google::protobuf::FileDescriptorSet set;
  std::ifstream in(out, std::ios::binary);
  // The result is kept so that the temporary file is removed before a parse failure throws.
  const bool parsed = set.ParseFromIstream(&in);
  in.close();
  fs::remove(out);
  if (!parsed) throw std::runtime_error("protoc wrote an unreadable descriptor set");
  return findAccessorCollisions(set);
}

}  // namespace tolvane::proto_tools
