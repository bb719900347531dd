#include "cad/dxf_text.h"

#include <cstdint>

namespace cad {
namespace {

void appendUtf8(std::uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the escape "\\U+XXXX" at value[at] into `cp`; false when there is none.
bool escapeAt(std::string_view value, size_t at, std::uint32_t& cp) {
  if (at + 6 >= value.size() || value[at] != '\\' || (value[at + 1] != 'U' && value[at + 1] != 'u') ||
      value[at + 2] != '+')
    return false;
  cp = 0;
  for (size_t k = 3; k < 7; ++k) {
    const int d = hexDigit(value[at + k]);
    if (d < 0) return false;
    cp = cp * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

// Reads one UTF-8 character at text[i]; answers its length (0 when the
// bytes there are not valid UTF-8).
size_t utf8At(std::string_view text, size_t i, std::uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char c = b(0);
  size_t n = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000)) return 0;
  return n;
}

// The character of byte `b` (0x80 and above) in the Windows code page
// 1252 that older files are written in.
std::uint32_t cp1252(unsigned char b) {
  static const std::uint16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                        0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  return b < 0xA0 ? k80[b - 0x80] : b;
}

// Appends the character at value[i] (at or above 0x80): UTF-8 as it
// stands, any other byte as a character of the 8-bit code page. Answers
// the bytes used.
size_t appendCharacter(std::string_view value, size_t i, std::string& out) {
  std::uint32_t u = 0;
  const size_t n = utf8At(value, i, u);
  if (n > 0) {
    out.append(value.substr(i, n));
    return n;
  }
  appendUtf8(cp1252(static_cast<unsigned char>(value[i])), out);
  return 1;
}

bool plain(std::string_view value) {
  for (char c : value)
    if (c == '\\' || c == '^' || static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string decodeDxfText(std::string_view value) {
  if (plain(value)) return std::string(value);
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    std::uint32_t cp = 0;
    if (c == '\\' && escapeAt(value, i, cp)) {
      std::uint32_t low = 0;
      if (cp >= 0xD800 && cp < 0xDC00 && escapeAt(value, i + 7, low) && low >= 0xDC00 && low < 0xE000) {
        // A surrogate pair: the character beyond four hex digits.
        appendUtf8(0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00), out);
        i += 13;
        continue;
      }
      if (!(cp >= 0xD800 && cp < 0xE000)) {
        appendUtf8(cp, out);
        i += 6;
        continue;
      }
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      i += appendCharacter(value, i, out) - 1;
      continue;
    }
    if (c == '^' && i + 1 < value.size() && (value[i + 1] == 'J' || value[i + 1] == 'M' || value[i + 1] == 'I')) {
      out += static_cast<char>(value[i + 1] - 64);
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string toUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) out += text[i++];
    else i += appendCharacter(text, i, out);
  }
  return out;
}

void encodeDxfText(std::string_view text, std::string& out) {
  static const char* kHex = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 32 || c == 127) {
        out += '^';
        out += static_cast<char>(c == 127 ? '?' : c + 64);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    std::uint32_t cp = 0;
    size_t n = utf8At(text, i, cp);
    if (n == 0) {
      cp = c;  // not UTF-8: a Latin-1 byte
      n = 1;
    }
    i += n;
    auto escape = [&](std::uint32_t u) {
      out += "\\U+";
      for (int s = 12; s >= 0; s -= 4) out += kHex[(u >> s) & 0xF];
    };
    if (cp > 0xFFFF) {  // beyond four hex digits: a surrogate pair
      cp -= 0x10000;
      escape(0xD800 + (cp >> 10));
      escape(0xDC00 + (cp & 0x3FF));
    } else {
      escape(cp);
    }
  }
}

}  // namespace cad
