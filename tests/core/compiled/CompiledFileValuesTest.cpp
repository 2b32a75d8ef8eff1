/*
 * Checks the ten-byte extended float codec and the tagged value writer and reader against
 * hand-written byte strings. Each case runs both ways: encoding must give the expected bytes, and
 * reading them back must give the value, the same error, or nothing left over.
 */
#include "core/ExtendedFloat.h"
#include "core/TaggedValues.h"
#include "tests/core/compiled/TestRecords.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <gtest/gtest.h>

namespace zandrel {
namespace {

using test::Bytes;

TEST(ExtendedFloat, KnownEncodings)
{
    struct TCase {
        double Value;
        ExtendedBytes Expected;
    };
    const TCase cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
        {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
        {3.0, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
        {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    };
    // Each case is checked in both directions, so one table covers both the encoder and the
    // decoder.
    for (const TCase& c : cases) {
        EXPECT_EQ(EncodeExtended(c.Value), c.Expected) << c.Value;
        EXPECT_EQ(DecodeExtended(c.Expected), c.Value) << c.Value;
    }
}

TEST(ExtendedFloat, EveryKindOfDoubleSurvivesTheRoundTrip)
{
    // The list includes subnormal doubles (denorm_min and min / 3), the largest double, -0.0 and
    // 0.1, which has no exact binary form.
    const double values[] = {46368.59027777778, -46368.123456789, 1e-300, 1e300,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min() / 3,
                             std::numeric_limits<double>::max(), -0.0, 0.1};
    for (const double value : values) {
        const double back = DecodeExtended(EncodeExtended(value));
        EXPECT_EQ(back, value) << value;
        // -0.0 == 0.0 is true, so EXPECT_EQ alone cannot show that the sign of negative zero
        // survived.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
    }
    // NaN never compares equal to itself, so it is checked with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::nan("")))));
}

TEST(ExtendedFloat, ValuesBeyondDoubleRangeBecomeInfinityOrZero)
{
    // Per the test name, an exponent above what a double holds decodes to +infinity and one below
    // it decodes to zero, with no error either way.
    EXPECT_EQ(DecodeExtended({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}), HUGE_VAL);
    EXPECT_EQ(DecodeExtended({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}), 0.0);
}

TEST(TaggedValues, WriterPicksTheSmallestTag)
{
    struct TCase {
        int32_t Value;
        std::string Expected;
    };
    // The values sit on each side of the signed 8-bit and 16-bit limits, plus the smallest
    // int32_t, so each switch to a wider tag is tested at its edge.
    const TCase cases[] = {
        {0, Bytes({2, 0})},
        {-128, Bytes({2, 0x80})},
        {127, Bytes({2, 0x7F})},
        {128, Bytes({3, 0x80, 0x00})},
        {-129, Bytes({3, 0x7F, 0xFF})},
        {32767, Bytes({3, 0xFF, 0x7F})},
        {-32768, Bytes({3, 0x00, 0x80})},
        {32768, Bytes({4, 0x00, 0x80, 0x00, 0x00})},
        {-32769, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {std::numeric_limits<int32_t>::min(), Bytes({4, 0, 0, 0, 0x80})},
    };
    for (const TCase& c : cases) {
        // A fresh writer for each case makes Bytes() hold that one value only.
        TValueWriter writer;
        writer.WriteInteger(c.Value);
        EXPECT_EQ(writer.Bytes(), c.Expected) << c.Value;
        TValueReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadInteger(), c.Value);
        // The reader must consume exactly what the writer produced, with no trailing bytes.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(TaggedValues, StringsUpTo255BytesUseTheShortTag)
{
    // The lengths 255 and 256 bracket the switch to the long tag, and 0 checks the empty string.
    for (const size_t length : {size_t{0}, size_t{255}, size_t{256}, size_t{300}}) {
        const std::string text(length, 'x');
        TValueWriter writer;
        writer.WriteString(text);
        const std::string& bytes = writer.Bytes();
        if (length <= 255) {
            EXPECT_EQ(bytes.substr(0, 2), Bytes({6, static_cast<int>(length)}));
        } else {
            // In the long form the length follows the tag as four bytes, low byte first; for
            // example, 300 gives 0x2C, 0x01, 0, 0.
            EXPECT_EQ(bytes.substr(0, 5),
                      Bytes({12, static_cast<int>(length & 0xFF), static_cast<int>(length >> 8), 0, 0}));
        }
        TValueReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), text);
    }
}

TEST(TaggedValues, FloatsAcceptIntegers)
{
    // An integer-tagged value read with ReadFloat converts to a double instead of being rejected.
    const std::string bytes = Bytes({3, 0x10, 0x27});
    TValueReader reader(bytes);
    EXPECT_EQ(reader.ReadFloat(), 10000.0);
}

TEST(TaggedValues, ReadErrors)
{
    struct TCase {
        std::string Bytes;
        std::function<void(TValueReader&)> Read;
        std::string Message;
    };
    const auto integer = [](TValueReader& r) { r.ReadInteger(); };
    const auto text = [](TValueReader& r) { r.ReadString(); };
    const auto number = [](TValueReader& r) { r.ReadFloat(); };
    // The first five inputs end before the bytes their tag calls for and give StreamReadError. The
    // last four hold a complete value of another kind and give InvalidPropertyValue.
    const TCase cases[] = {
        {"", integer, StreamReadError},
        {Bytes({4, 1, 2, 3}), integer, StreamReadError},
        {Bytes({6, 5, 'a', 'b'}), text, StreamReadError},
        {Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), text, StreamReadError},
        {Bytes({5, 0, 0, 0}), number, StreamReadError},
        {Bytes({6, 0}), integer, InvalidPropertyValue},
        {Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), integer, InvalidPropertyValue},
        {Bytes({2, 1}), text, InvalidPropertyValue},
        {Bytes({7, 1}), number, InvalidPropertyValue},
    };
    for (const TCase& c : cases) {
        TValueReader reader(c.Bytes);
        try {
            c.Read(reader);
            // This line runs only when the read returns normally, so a missing error counts as a
            // failure.
            ADD_FAILURE() << "no error for " << testing::PrintToString(c.Bytes);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << testing::PrintToString(c.Bytes);
        }
    }
}

} // namespace
} // namespace zandrel
