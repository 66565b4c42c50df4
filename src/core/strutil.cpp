/*
 * Provides string helpers: printf-style formatting into std::string, trimming, splitting and
 * joining, and strict parsing and printing of numbers. The integer parsers accept only an optional
 * sign and decimal digits, and they reject overflow. The float parser accepts a comma as the
 * decimal separator and relies on from_chars, so the result does not depend on the locale. Case
 * folding covers ASCII and the two-byte UTF-8 Cyrillic capitals, and SameText compares texts after
 * folding.
 */
#include "core/strutil.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace korvane {

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The copy is consumed by the measuring pass, which leaves the original list unread for a second
  // vsnprintf.
  va_copy(copy, args);
  // Most texts fit the buffer: one pass of the format; a longer one is formatted again in place.
  char buffer[256];
  const int n = std::vsnprintf(buffer, sizeof buffer, fmt, copy);
  va_end(copy);
  // A format error (negative n) or an empty result leaves out empty.
  std::string out;
  // n counts characters without the terminator, so n equal to the buffer size means the text was
  // cut off.
  if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
    out.assign(buffer, static_cast<size_t>(n));
  } else if (n > 0) {
    // vsnprintf may write n+1 bytes because the terminator lands in the string's own null slot
    // past size().
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  }
  va_end(args);
  return out;
}

std::string_view Trim(std::string_view s) {
  // Every byte up to and including the space is trimmed, control characters among them. Bytes of
  // UTF-8 sequences are above 0x7F and are kept.
  size_t b = 0;
  size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

namespace {

template <typename T>
std::optional<T> ParseIntT(std::string_view s) {
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }
  // A sign with no digits after it is not a number.
  if (i == s.size()) return std::nullopt;
  // Accumulate as a negative number so that the smallest value fits.
  T value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return std::nullopt;
    const T digit = c - '0';
    // This checks for overflow before value*10-digit. For int32 with value -214748364 and digit 9,
    // (min+9)/10 is -214748363, and value is below it, so the text is rejected. With digit 8 the
    // bound is -214748364, and the result is exactly min.
    if (value < (std::numeric_limits<T>::min() + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    // The magnitude of min has no positive counterpart, so "2147483648" fails for int32 while
    // "-2147483648" passes.
    if (value == std::numeric_limits<T>::min()) return std::nullopt;
    value = -value;
  }
  return value;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view s) { return ParseIntT<int32_t>(s); }
std::optional<int64_t> ParseInt64(std::string_view s) { return ParseIntT<int64_t>(s); }

// Blanks are trimmed first, because ParseInt32 does not trim. Text that is not a whole number, or
// is out of range, gives 0.
int32_t IntOrZero(std::string_view s) { return ParseInt32(Trim(s)).value_or(0); }

std::optional<double> ParseFloat(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  std::string text(s);
  int separators = 0;
  for (char& c : text) {
    // A comma becomes the decimal point, so "3,5" reads as 3.5. Only one separator of either kind
    // is allowed, and letters other than e and E are refused, so "inf" and "nan" never parse.
    if (c == ',') c = '.';
    if (c == '.') ++separators;
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    if (!allowed) return std::nullopt;
  }
  if (separators > 1) return std::nullopt;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars rejects a leading plus, so it is skipped here. A lone "+" then fails as an empty
  // number.
  if (*first == '+') ++first;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

std::string FloatToText(double v) {
  char buf[64];
  // Without a format, to_chars writes the shortest text that reads back to the same double.
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

namespace {
template <typename T>
std::string FixedTextOf(T v, int digits) {
  char buf[128];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, digits);
  // A fixed text longer than 128 characters, from a huge value or many digits, is formatted
  // through printf instead.
  if (ec != std::errc()) return Format("%.*Lf", digits, static_cast<long double>(v));
  return std::string(buf, ptr);
}
}  // namespace

std::string FixedText(double v, int digits) { return FixedTextOf(v, digits); }
std::string FixedText(long double v, int digits) { return FixedTextOf(v, digits); }

std::vector<std::string_view> SplitAny(std::string_view s, std::string_view separators) {
  std::vector<std::string_view> words;
  size_t start = 0;
  // The loop runs up to i == size so the last word is closed too. n separators always give n+1
  // words, empty ones included, and an empty text gives one empty word.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
      words.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

std::vector<std::string_view> SplitWords(std::string_view s, std::string_view separators) {
  std::vector<std::string_view> words;
  // Unlike SplitAny, this drops empty words between adjacent separators and at the ends.
  for (std::string_view w : SplitAny(s, separators))
    if (!w.empty()) words.push_back(w);
  return words;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string LowerUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if ((c == 0xD0) && i + 1 < s.size()) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      if (d >= 0x90 && d <= 0x9F) {  // А..П -> а..п
        out += '\xD0';
        out += static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {  // Р..Я -> р..я
        out += '\xD1';
        out += static_cast<char>(d - 0x20);
      } else if (d >= 0x80 && d <= 0x8F) {  // Ѐ..Џ (Ё among them) -> ѐ..џ
        out += '\xD1';
        out += static_cast<char>(d + 0x10);
      } else {
        out += static_cast<char>(c);
        out += static_cast<char>(d);
      }
      // Both bytes of the pair are consumed, whether they were folded or copied.
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Case is ignored only for ASCII and the Cyrillic letters LowerUtf8 folds; all other letters must
// match exactly.
bool SameText(std::string_view a, std::string_view b) { return LowerUtf8(a) == LowerUtf8(b); }

// Only ASCII letters are folded, bytes above 0x7F must match exactly, and texts of different byte
// lengths never match.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace korvane
