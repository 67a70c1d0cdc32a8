/*
 * Checks the exact bytes Writer produces for length prefixes, null runs and repeated texts, then
 * sends primitive values through Reader to see that they come back equal. The byte tests write no
 * header, since Writer emits single records on their own.
 */
#include "platform/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/Reader.h"

namespace kl::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(NrbfWriter, LengthPrefixIsSevenBitsPerByte) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // The low seven bits come first, and a set high bit means another byte follows: 128 becomes 80
  // 01. The lengths 127 and 128 lie on either side of the step to two bytes.
  for (const Case& c : std::vector<Case>{{0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {16384, {0x80, 0x80, 0x01}}}) {
    Writer w;
    w.ObjectString(1, std::string(c.length, 'x'));
    const Bytes b = w.Take();
    // The 5 bytes are the record type and the four-byte object id before the prefix.
    ASSERT_EQ(b.size(), 5 + c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(b.begin() + 5, b.begin() + 5 + static_cast<long>(c.prefix.size())), c.prefix) << c.length;
  }
}

TEST(NrbfWriter, NullRunPicksTheShortestRecord) {
  struct Case {
    std::int32_t count;
    Bytes bytes;
  };
  // One null has its own record, up to 255 fit a one-byte count, and 256 needs the four-byte
  // count.
  for (const Case& c : std::vector<Case>{{1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}}) {
    Writer w;
    w.NullRun(c.count);
    EXPECT_EQ(w.Take(), c.bytes) << c.count;
  }
}

TEST(NrbfWriter, TextIsWrittenOnceThenReferenced) {
  Writer w;
  w.SetNextId(40);
  w.Text(std::string("a"));
  w.Text(std::nullopt);
  w.Text(std::string("b"));
  w.Text(std::string("a"));
  // An empty text is not the same as an absent one: it gets an id and is referenced when repeated.
  w.Text(std::string(""));
  w.Text(std::string(""));
  EXPECT_EQ(w.Take(), (Bytes{6, 40, 0, 0, 0, 1, 'a',  //
                              10,                      //
                              6, 41, 0, 0, 0, 1, 'b',  //
                              9, 40, 0, 0, 0,          //
                              6, 42, 0, 0, 0, 0,       //
                              9, 42, 0, 0, 0}));
  EXPECT_EQ(w.NextId(), 43);
}

TEST(NrbfWriter, PrimitivesSurviveTheReader) {
  // Many values have their top bit set to reveal a wrong width or sign extension. The characters
  // take one, two and four UTF-8 bytes.
  const std::vector<Value> values = {
      Value::Boolean(false),
      Value::Of(PrimitiveType::Byte, 0xFE),
      Value::Of(PrimitiveType::Char, 'A'),
      Value::Of(PrimitiveType::Char, 0xE9),
      Value::Of(PrimitiveType::Char, 0x1F697),
      Value::Double(1e300),
      Value::Of(PrimitiveType::Int16, 0x8001),
      Value::Int32(-2147483647 - 1),
      Value::Of(PrimitiveType::Int64, 0x8000000000000001ull),
      Value::Of(PrimitiveType::SByte, 0x80),
      Value::Single(-0.0f),
      Value::Of(PrimitiveType::TimeSpan, 123456789),
      Value::Of(PrimitiveType::DateTime, 0x48D1234567890ABCull),
      Value::Of(PrimitiveType::UInt16, 0xFFFF),
      Value::Of(PrimitiveType::UInt32, 0xFFFFFFFF),
      Value::Of(PrimitiveType::UInt64, ~0ull),
  };
  Writer w;
  w.Header(1);
  w.ArraySingleObject(1, static_cast<std::int32_t>(values.size()));
  for (const Value& v : values) w.PrimitiveTyped(v);
  w.MessageEnd();
  auto r = Reader::Read(w.bytes());
  ASSERT_TRUE(r) << r.error();
  const ArrayObject* a = r->FindArray(1);
  // The array stores only elements that are not null. None are null here, so stored positions
  // match the input.
  ASSERT_EQ(a->values.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(a->values[i], values[i]) << i;
}

}  // namespace
}  // namespace kl::nrbf
