/*
 * Checks that Format returns whole texts of any length and that FixedText writes exactly what
 * printf's fixed form writes, for chosen values and for random ones.
 */
#include "core/strutil.h"

#include <gtest/gtest.h>

#include <random>

namespace korvane {
namespace {

// The statistics table writes its percentages with FixedText; the texts must be the ones
// printf gives, ties and negative zero included.
TEST(Format, TextsOfEveryLengthAroundTheBufferAreWhole) {
  EXPECT_EQ(Format("%s", ""), "");
  // The minimum int is written as -2147483647 - 1 because 2147483648 alone does not fit in an int
  // before it is negated.
  EXPECT_EQ(Format("Ставок: %d", -2147483647 - 1), "Ставок: -2147483648");
  // The lengths fall on both sides of 255 and 256 and one far past them.
  for (int length : {1, 254, 255, 256, 257, 4000}) {
    const std::string word(static_cast<size_t>(length), 'x');
    EXPECT_EQ(Format("%s", word.c_str()), word) << length;
    EXPECT_EQ(Format("[%s]%d", word.c_str(), 7), "[" + word + "]7") << length;
  }
}

TEST(StrUtil, FixedTextWritesWhatPrintfWrites) {
  const double cases[] = {0.0,   -0.0,    0.125,   0.375,     2.5,           -2.5,  1e-7,   -1e-7,
                          100.0, 1.0 / 3, 2.0 / 3, 99.999995, 123456789.125, 1e300, -12.345};
  for (double v : cases)
    for (int digits : {0, 2, 4, 5})
      EXPECT_EQ(FixedText(v, digits), Format("%.*f", digits, v)) << v << " " << digits;
  // The fixed seed gives the same 2000 values on every run, and the long double quotient also
  // checks the %Lf form.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> dist(-1000.0, 1000.0);
  for (int i = 0; i < 2000; ++i) {
    const double v = dist(rng);
    ASSERT_EQ(FixedText(v, 5), Format("%.5f", v)) << v;
    const long double w = static_cast<long double>(v) / 3;
    ASSERT_EQ(FixedText(w, 2), Format("%.2Lf", w)) << v;
  }
}

}  // namespace
}  // namespace korvane
