#pragma once
// The one readable name of a class, as the scenes, `tree`, the log and call-by-name
// warnings show it: the class's own name with every namespace dropped, anonymous ones
// included ("kl::content::(anonymous namespace)::Foo" reads "Foo", and a template's
// arguments read the same way: "Holder<Foo>").
#include <string>
#include <string_view>
#include <typeinfo>

namespace kl {

// `demangled` is a compiler's readable type name.
std::string PlainClassName(std::string_view demangled);
std::string PlainClassName(const std::type_info& type);

}  // namespace kl
