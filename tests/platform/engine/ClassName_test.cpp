/*
 * Checks how a class name is shortened for reading: namespaces go, template arguments and pointer
 * marks stay. The rule is tried on plain strings, then on real type_info, and last through a
 * component's TypeName and the warning logged when a call by name finds no method.
 */
#include "platform/engine/ClassName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {

// These sit in an anonymous namespace so that their full names carry the prefix that has to be
// dropped.
struct Local {};
class Hidden : public Component {};
template <class T>
struct Holder {};

TEST(ClassName, DropsEveryNamespaceAnonymousOnesAndInsideTemplateArgumentsToo) {
  struct Case {
    const char* demangled;
    const char* plain;
  } cases[] = {
      {"Foo", "Foo"},
      {"kl::GameManager", "GameManager"},
      {"kl::content::(anonymous namespace)::GroundProbe", "GroundProbe"},
      {"(anonymous namespace)::Probe", "Probe"},
      {"kl::Holder<kl::content::(anonymous namespace)::Foo>", "Holder<Foo>"},
      {"kl::Pair<kl::A, std::vector<int, std::allocator<int> > >", "Pair<A, vector<int, allocator<int> > >"},
      {"kl::ui::style::Look*", "Look*"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainClassName(c.demangled), c.plain) << c.demangled;
}

TEST(ClassName, ReadsTheCompilersTypeInfo) {
  EXPECT_EQ(PlainClassName(typeid(Local)), "Local");
  EXPECT_EQ(PlainClassName(typeid(Holder<Local>)), "Holder<Local>");
  EXPECT_EQ(PlainClassName(typeid(std::vector<int>)), "vector<int, allocator<int> >");
}

// A component declared out of sight (in an anonymous namespace, as builders once did)
// reads the same in its own name and in the warnings that name it.
TEST(ClassName, ComponentsAndTheirWarningsUseIt) {
  // Declared before the engine, so it ends only after the engine has been destroyed.
  RunServices services;
  Engine engine;
  std::vector<std::string> logs;
  SetLogSink([&logs](LogLevel, std::string_view text) { logs.emplace_back(text); });
  auto* hidden = GameObject::Create("Holder")->AddComponent<Hidden>();
  EXPECT_EQ(hidden->TypeName(), "Hidden");
  EXPECT_FALSE(hidden->CallByName("Nowhere"));
  // Stops the test unless exactly one line was logged, since the next check reads logs[0].
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "No method 'Nowhere' on Hidden to call by name");
  SetLogSink({});
}

}  // namespace
}  // namespace kl
