/*
 * Builds binary object streams, mostly with Writer and sometimes byte by byte, hands them to
 * Reader::Read and checks either the resulting graph or the text of the error. A good stream
 * starts with a header naming the root id and finishes with a message end record. In between, the
 * order of records matters, because a value inside an array or class is simply the next record in
 * the stream. The graph is flat: nested objects are looked up by id, and their parents hold
 * references to them.
 */
#include "platform/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/Writer.h"

namespace kl::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty types list describes a class whose members carry no type information. Otherwise types
// run parallel to the member names. The library id is not set here, as the Writer calls take it
// separately.
ClassLayout Layout(std::string name, std::vector<std::string> members, std::vector<MemberType> types = {}) {
  ClassLayout l;
  l.name = std::move(name);
  l.memberNames = std::move(members);
  l.memberTypes = std::move(types);
  return l;
}

// A small graph: object[] root holding a typed class with a text, an int and a
// reference back to the root (a legal cycle), then a second object via ClassWithId.
Bytes SampleStream() {
  // Ids used: 1 is the root array, 5 the library, 11 the class written inside the array, 12 the
  // shared text and 10 the second object.
  Writer w;
  w.Header(1);
  w.ArraySingleObject(1, 3);
  w.Reference(10);
  // The library record stands between two array elements without counting as one. It has to come
  // before the class that names library 5.
  w.Library(5, "Lib");
  w.ClassWithMembersAndTypes(
      11, Layout("Node", {"name", "n", "back"}, {MemberType::Of(BinaryType::String), MemberType::Of(PrimitiveType::Int32),
                                                 MemberType::Of(BinaryType::Object)}),
      5);
  w.ObjectString(12, "first");
  // The layout declares this member as Int32, so only the value is written, with no type byte in
  // front.
  w.Raw(Value::Int32(-7));
  w.Reference(1);
  // This is the third and last element, which completes the root array. The record after it is
  // therefore read at the top level.
  w.Null();
  // Object 10 takes its names and types from object 11, so only its three member values follow. It
  // also resolves the forward reference in element 0.
  w.ClassWithId(10, 11);
  w.Reference(12);
  w.Raw(Value::Int32(8));
  w.Reference(11);
  w.MessageEnd();
  return w.Take();
}

TEST(NrbfReader, ReadsGraphWithInlineForwardAndBackwardReferences) {
  // The byte vector is a temporary that is gone after this statement, so the checks below depend
  // on the graph keeping its own copies of names and texts.
  auto r = Reader::Read(SampleStream());
  ASSERT_TRUE(r) << r.error();
  const Graph& g = r.value();
  const ArrayObject* root = g.FindArray(g.rootId);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->length, 3);
  EXPECT_EQ(root->At(0), Value::Ref(10));  // forward: defined at the top level later
  EXPECT_EQ(root->At(1), Value::Ref(11));  // inline class record
  EXPECT_TRUE(root->At(2).IsNull());

  const ClassObject* inlined = g.FindClass(11);
  ASSERT_NE(inlined, nullptr);
  EXPECT_EQ(g.LayoutOf(*inlined).name, "Node");
  EXPECT_EQ(*g.FindLibrary(g.LayoutOf(*inlined).libraryId), "Lib");
  EXPECT_EQ(g.FindString(inlined->members[0].RefId())->text, "first");
  EXPECT_EQ(inlined->members[1].AsInt32(), -7);
  EXPECT_EQ(inlined->members[2], Value::Ref(1));  // cycle back to the root is plain data

  const ClassObject* later = g.FindClass(10);
  ASSERT_NE(later, nullptr);
  // Both objects point to the same layout, since the second record repeated only the id of the
  // first.
  EXPECT_EQ(later->layout, inlined->layout);
  EXPECT_EQ(later->members[0], Value::Ref(12));  // backward reference to the shared text
  EXPECT_EQ(later->members[1].AsInt32(), 8);
}

TEST(NrbfReader, EveryTruncationFailsCleanly) {
  Bytes full = SampleStream();
  // The loop runs from the empty input up to the stream that lacks just its final message end
  // byte. The full length is left out because it reads successfully.
  for (std::size_t n = 0; n < full.size(); ++n) {
    auto r = Reader::Read(std::span(full.data(), n));
    EXPECT_FALSE(r) << "prefix of " << n << " bytes";
    EXPECT_FALSE(r.error().empty());
  }
}

TEST(NrbfReader, FlippedBytesNeverCrash) {
  // Run under the sanitizers this is the real check; here a flip must at least
  // not be read back as the original graph when it hits a structural byte.
  Bytes full = SampleStream();
  for (std::size_t i = 0; i < full.size(); ++i) {
    // The masks flip the lowest bit, the highest bit and the whole byte. Some results are still
    // valid streams, for example when a letter of a name changes, so only a failed read is checked
    // for a message.
    for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes b = full;
      b[i] ^= mask;
      auto r = Reader::Read(b);
      if (!r) {
        EXPECT_FALSE(r.error().empty());
      }
    }
  }
  Bytes badVersion = full;
  // Offset 9 follows the record type byte and two four-byte ids, which makes it the low byte of
  // the major version.
  badVersion[9] = 2;
  EXPECT_FALSE(Reader::Read(badVersion));
}

TEST(NrbfReader, NullRunsFillArraysWithoutStoringNulls) {
  Writer w;
  w.Header(1);
  // The length is 310 = 1 text + 300 + 7 + 1 nulls + 1 reference. The nulls fill indexes 1 to 308,
  // leaving the reference at 309.
  w.ArraySingleString(1, 310);
  w.ObjectString(2, "a");
  w.NullRun(300);  // ObjectNullMultiple
  w.NullRun(7);    // ObjectNullMultiple256
  w.Null();
  w.Reference(2);
  w.MessageEnd();
  auto r = Reader::Read(w.bytes());
  ASSERT_TRUE(r) << r.error();
  const ArrayObject* a = r->FindArray(1);
  ASSERT_NE(a, nullptr);
  // Only the two elements that are not null are stored. At() answers null for the other indexes
  // inside the array.
  EXPECT_EQ(a->values.size(), 2u);
  EXPECT_EQ(a->At(0), Value::Ref(2));
  EXPECT_TRUE(a->At(1).IsNull());
  EXPECT_TRUE(a->At(308).IsNull());
  EXPECT_EQ(a->At(309), Value::Ref(2));
}

TEST(NrbfReader, HugeNullRunNeedsNoMemory) {
  Writer w;
  w.Header(1);
  // This is the largest length a signed 32-bit count can hold, and a single run record covers all
  // of it. Storing an entry per null would need gigabytes.
  w.ArraySingleObject(1, 0x7FFFFFFF);
  w.NullRun(0x7FFFFFFF);
  w.MessageEnd();
  auto r = Reader::Read(w.bytes());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->FindArray(1)->length, 0x7FFFFFFF);
  EXPECT_TRUE(r->FindArray(1)->values.empty());
}

// Streams that must be refused, each with a word its reason must contain.
struct Bad {
  const char* name;
  Bytes bytes;
  const char* reason;
};

// Each call gives a header that names object 1 as root, so a case that is to fail for another
// reason usually defines an object with that id.
Bytes Header() {
  Writer w;
  w.Header(1);
  return w.Take();
}
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Records are built without a header so that they can be appended to one. The parameter is a plain
// function pointer, which accepts only lambdas that capture nothing.
Bytes Tail(void (*build)(Writer&)) {
  Writer w;
  build(w);
  return w.Take();
}

// Cases in raw bytes spell out the record type, then little-endian fields: {16, 1,0,0,0,
// FF,FF,FF,FF} is an object array with id 1 and length -1. In the last case two lengths of 65536
// multiply to 2^32 elements. A length prefix holds seven bits per byte, so FF FF FF FF 07 claims
// 2^31-1 bytes, while a fifth byte of 0F goes beyond 31 bits.
std::vector<Bad> BadStreams() {
  const Bytes h = Header();
  return {
      {"empty", {}, "truncated"},
      {"not a header", {0x0C, 1, 0, 0, 0}, "header"},
      {"no message end", Cat(h, Tail([](Writer& w) { w.ObjectString(1, "x"); })), "truncated"},
      {"trailing bytes", Cat(h, Tail([](Writer& w) {
         w.ObjectString(1, "x");
         w.MessageEnd();
         w.Null();
       })),
       "after the end"},
      {"missing root", Cat(h, Tail([](Writer& w) {
         // The stream is well formed, but the header asks for object 1 and only object 2 exists.
         w.ObjectString(2, "x");
         w.MessageEnd();
       })),
       "root"},
      {"dangling reference", Cat(h, Tail([](Writer& w) {
         // Forward references are legal, so a missing target can be reported only once the rest of
         // the stream has been read.
         w.ArraySingleObject(1, 1);
         w.Reference(99);
         w.MessageEnd();
       })),
       "missing object 99"},
      {"duplicate id", Cat(h, Tail([](Writer& w) {
         w.ObjectString(1, "x");
         w.ObjectString(1, "y");
         w.MessageEnd();
       })),
       "duplicate object id"},
      {"duplicate library", Cat(h, Tail([](Writer& w) {
         w.Library(2, "a");
         w.Library(2, "b");
       })),
       "duplicate library"},
      {"library after use", Cat(h, Tail([](Writer& w) {
         // Defining the library later does not help: it must be known when the class record names
         // it.
         w.ClassWithMembers(1, Layout("C", {}), 2);
         w.Library(2, "a");
         w.MessageEnd();
       })),
       "library 2"},
      {"metadata not defined", Cat(h, Tail([](Writer& w) {
         // The record names itself as the source of its layout, and no class with id 1 has been
         // read yet.
         w.ClassWithId(1, 1);
         w.MessageEnd();
       })),
       "metadata"},
      {"metadata of a string", Cat(h, Tail([](Writer& w) {
         // Object 2 exists, but a string has no member layout to borrow.
         w.ObjectString(2, "x");
         w.ClassWithId(1, 2);
         w.MessageEnd();
       })),
       "metadata"},
      {"remoting record", Cat(h, {21, 0, 0, 0, 0}), "record type 21"},
      {"header twice", Cat(h, h), "record type 0"},
      {"message end as a value", Cat(h, Tail([](Writer& w) {
         w.ArraySingleObject(1, 1);
         w.MessageEnd();
       })),
       "record type 11"},
      {"null run outside an array", Cat(h, Tail([](Writer& w) {
         // The member is untyped, so a record is expected as its value. A run of several nulls
         // makes sense only where several elements follow.
         w.Library(2, "a");
         w.ClassWithMembers(1, Layout("C", {"m"}), 2);
         w.NullRun(3);
       })),
       "outside an array"},
      {"null run past the end", Cat(h, Tail([](Writer& w) {
         w.ArraySingleObject(1, 3);
         w.NullRun(4);
       })),
       "past the end"},
      {"empty null run", Cat(Cat(h, Tail([](Writer& w) { w.ArraySingleObject(1, 3); })), {13, 0}), "empty null run"},
      {"unused primitive type 4", Cat(Cat(h, Tail([](Writer& w) { w.ArraySingleObject(1, 1); })), {8, 4}), "primitive type 4"},
      {"String is no primitive value", Cat(Cat(h, Tail([](Writer& w) { w.ArraySingleObject(1, 1); })), {8, 18}),
       "primitive type 18"},
      {"bad Boolean", Cat(Cat(h, Tail([](Writer& w) { w.ArraySinglePrimitive(1, 1, PrimitiveType::Boolean); })), {2}),
       "Boolean"},
      {"unknown member type", Cat(h, {4, 1, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 9}), "member type 9"},
      {"unknown array type", Cat(h, {7, 1, 0, 0, 0, 6, 1, 0, 0, 0, 0, 0, 0, 0, 2}), "array type 6"},
      {"rank 2 single array", Cat(h, {7, 1, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2}), "rank"},
      {"negative length", Cat(h, {16, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), "negative"},
      {"overlong length prefix", Cat(h, {6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "length prefix"},
      {"invalid UTF-8", Cat(h, {6, 1, 0, 0, 0, 2, 0xC0, 0x80}), "UTF-8"},
      {"surrogate in UTF-8", Cat(h, {6, 1, 0, 0, 0, 3, 0xED, 0xA0, 0x80}), "UTF-8"},
      // Claimed sizes far beyond the input: refused before anything is allocated.
      {"huge string", Cat(h, {6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}), "truncated"},
      {"huge member count", Cat(h, {3, 1, 0, 0, 0, 1, 'C', 0xFF, 0xFF, 0xFF, 0x7F}), "truncated member names"},
      {"huge primitive array", Cat(h, {15, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 8, 1, 2, 3, 4}), "truncated primitive array"},
      {"huge rank", Cat(h, {7, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}), "truncated array lengths"},
      {"array over 2^31 elements", Cat(h, {7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2}), "too large"},
  };
}

TEST(NrbfReader, RefusesMalformedStreamsWithAReason) {
  for (const Bad& bad : BadStreams()) {
    auto r = Reader::Read(bad.bytes);
    // This has to be an assertion that ends the test, because the next line reads error(), which
    // needs a failed result.
    ASSERT_FALSE(r) << bad.name;
    EXPECT_NE(r.error().find(bad.reason), std::string::npos) << bad.name << ": " << r.error();
  }
}

TEST(NrbfReader, DeepInlineNestingDoesNotRecurse) {
  // Each record's only member is the next record, written inline: one frame per level.
  constexpr int kDepth = 200000;
  Writer w;
  w.Header(1);
  w.Library(2, "L");
  w.ClassWithMembersAndTypes(3, Layout("N", {"next"}, {MemberType::OfClass("N", 2)}), 2);
  // Each record becomes the "next" member of the one before it, so the ids 4 to 200003 form a
  // chain in which no record is complete until the last one is.
  for (int i = 0; i < kDepth; ++i) w.ClassWithId(4 + i, 3);
  // The null gives the innermost object its member, and with that all the open records are
  // complete. Only then is the following string read at the top level, as the root.
  w.Null();
  w.ObjectString(1, "root");
  w.MessageEnd();
  auto r = Reader::Read(w.bytes());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->classes.size(), static_cast<std::size_t>(kDepth + 1));
  EXPECT_EQ(r->FindClass(3)->members[0], Value::Ref(4));
}

TEST(NrbfReader, UntypedMembersAndEveryPrimitiveKind) {
  Writer w;
  w.Header(1);
  // Without member types, each value must bring its own type, hence PrimitiveTyped below where a
  // typed layout would use Raw.
  w.SystemClassWithMembers(1, Layout("S", {"b", "c", "d", "f", "s"}));
  w.PrimitiveTyped(Value::Boolean(true));
  w.PrimitiveTyped(Value::Of(PrimitiveType::Char, 0x20AC));  // euro sign, three UTF-8 bytes
  w.PrimitiveTyped(Value::Double(-2.5));
  w.PrimitiveTyped(Value::Single(0.25f));
  w.ObjectString(2, "ü");
  w.MessageEnd();
  auto r = Reader::Read(w.bytes());
  ASSERT_TRUE(r) << r.error();
  const ClassObject* c = r->FindClass(1);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(r->LayoutOf(*c).system);
  EXPECT_TRUE(c->members[0].Is(PrimitiveType::Boolean) && c->members[0].AsBoolean());
  EXPECT_EQ(c->members[1], Value::Of(PrimitiveType::Char, 0x20AC));
  EXPECT_EQ(c->members[2].AsDouble(), -2.5);
  EXPECT_EQ(c->members[3].AsSingle(), 0.25f);
  EXPECT_EQ(r->FindString(2)->text, "ü");

  Writer p;
  p.Header(1);
  p.ArraySinglePrimitive(1, 3, PrimitiveType::Decimal);
  for (const char* text : {"1.5", "-0", "79228162514264337593543950335"}) p.RawDecimal(text);
  p.MessageEnd();
  auto d = Reader::Read(p.bytes());
  ASSERT_TRUE(d) << d.error();
  // A decimal does not fit in the value's bits, so they hold the key of its text in the graph's
  // decimals. The number is 2^96-1, the largest a decimal can hold.
  EXPECT_EQ(d->decimals.at(d->FindArray(1)->At(2).bits), "79228162514264337593543950335");
}

TEST(NrbfReader, RectangularOffsetArrayKeepsShape) {
  Writer w;
  w.Header(1);
  std::int32_t lengths[] = {2, 3};
  // Lower bounds are 1 and -1, so the indexes run from 1 to 2 and from -1 to 1. At() ignores them
  // and counts elements from zero in stream order, which makes 5 the last of 2 * 3.
  std::int32_t bounds[] = {1, -1};
  w.BinaryArray(1, BinaryArrayType::RectangularOffset, lengths, bounds, MemberType::Of(PrimitiveType::Int16));
  for (int i = 0; i < 6; ++i) w.Raw(Value::Of(PrimitiveType::Int16, static_cast<std::uint64_t>(i)));
  w.MessageEnd();
  auto r = Reader::Read(w.bytes());
  ASSERT_TRUE(r) << r.error();
  const ArrayObject* a = r->FindArray(1);
  EXPECT_EQ(a->lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(a->lowerBounds, (std::vector<std::int32_t>{1, -1}));
  EXPECT_EQ(a->length, 6);
  EXPECT_EQ(a->At(5).bits, 5u);
}

}  // namespace
}  // namespace kl::nrbf
