/*
 * Converts markdown text to an HTML body and a list of its headings. toHtml cuts the text into
 * lines and hands them to Blocks, which picks a block kind from the line it stands on and calls
 * itself for the contents of quotes and list items. Inline renders the text of paragraphs,
 * headings and table cells, and calls itself for link words and emphasis. The heading list and the
 * id counts are held by reference, so nested blocks add to the same ones. Syntax that does not
 * complete is no error: its characters come out as escaped text, as does raw HTML.
 */
#include "markdown.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace pages {

// Works on the input one character at a time, so the '&' of an escape it has just written is not
// escaped again. Both quote marks are covered because the result is also placed inside attributes.
std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

using Lines = std::vector<std::string>;

// An empty line counts as blank. The lambda takes unsigned char because isspace is undefined for
// negative values, which bytes above 0x7F can be as plain char.
bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Columns of leading white space, a tab to the next multiple of four.
int indentOf(std::string_view s) {
  int col = 0;
  for (char c : s) {
    if (c == ' ') {
      ++col;
    } else if (c == '\t') {
      // After one space, col is 1 and a tab adds 4 - 1 = 3, reaching column 4; at column 4 a tab
      // adds a full 4.
      col += 4 - col % 4;
    } else {
      break;
    }
  }
  return col;
}

// The line less up to `columns` columns of leading white space.
std::string dropIndent(std::string_view s, int columns) {
  int col = 0;
  std::size_t i = 0;
  // A tab is removed whole even when it reaches past the limit: with columns = 2, a leading tab
  // takes col from 0 to 4 and the loop ends.
  while (i < s.size() && col < columns && (s[i] == ' ' || s[i] == '\t')) {
    col += s[i] == '\t' ? 4 - col % 4 : 1;
    ++i;
  }
  return std::string(s.substr(i));
}

bool isPunct(char c) {
  return std::ispunct(static_cast<unsigned char>(c)) != 0;
}
// The end of the text counts as white space, so a run of markers at the very end cannot open
// emphasis.
bool isSpaceAt(std::string_view s, std::size_t i) {
  return i >= s.size() || std::isspace(static_cast<unsigned char>(s[i]));
}
// The end of the text counts as no letter, so a '_' at the very end may still close emphasis.
bool isAlnumAt(std::string_view s, std::size_t i) {
  return i < s.size() && std::isalnum(static_cast<unsigned char>(s[i]));
}

// Only web, mail and file addresses and relative ones may be followed.
bool safeAddress(std::string_view url) {
  // A colon names a scheme only when it comes before the first '/', '?' or '#'. In "a/b:c" the
  // slash is at 1 and the colon at 3, so the address is relative.
  const std::size_t colon = url.find(':');
  const std::size_t stop = url.find_first_of("/?#");
  if (colon == std::string_view::npos || (stop != std::string_view::npos && stop < colon)) return true;
  std::string scheme(url.substr(0, colon));
  // Lower case first, so that "HTTPS:" matches as well.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file";
}

// Text with its tags taken out and its escapes undone.
std::string plainOf(std::string_view html) {
  // Relies on rendered HTML, where '<' and '>' from the text are already escaped: a bare '<'
  // therefore starts a tag and the next '>' ends it. Words held in attributes, such as an image's
  // alt, go with the tag.
  std::string out;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  // "&amp;" must come last. Undone first, "&amp;lt;" would become "&lt;" and then "<", though the
  // text it stands for is "&lt;".
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : kEscapes) {
    // The search resumes one past the replacement, so a restored '&' is not read again as the
    // start of another escape.
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + 1)) {
      out.replace(at, std::string_view(from).size(), to);
    }
  }
  return out;
}

// ---- inline ------------------------------------------------------------------

class Inline {
 public:
  explicit Inline(const ImageSource& images) : images_(images) {}

  std::string render(std::string_view s) const {
    std::string out;
    std::size_t i = 0;
    // Each branch writes its output and moves i past what it used. The helpers return the index
    // after their construct, or after the opening marker when it does not complete, so the loop
    // moves forward either way.
    while (i < s.size()) {
      const char c = s[i];
      if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
        out += "<br />\n";
        i += 2;
      } else if (c == '\\' && i + 1 < s.size() && isPunct(s[i + 1])) {
        // The escaped character is written here and skipped, so "\*" does not reach emphasis. It
        // still needs HTML escaping, as in "\<".
        out += escape(s.substr(i + 1, 1));
        i += 2;
      } else if (c == '\n') {
        // Two spaces before the end of a line break it.
        const bool hard = out.size() >= 2 && out.compare(out.size() - 2, 2, "  ") == 0;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        // The trailing spaces are dropped in both cases; two or more of them leave a break behind.
        out += hard ? "<br />\n" : "\n";
        ++i;
      } else if (c == '`') {
        i = codeSpan(s, i, out);
      } else if (c == '!' && i + 1 < s.size() && s[i + 1] == '[') {
        i = link(s, i + 1, true, out);
      } else if (c == '[') {
        i = link(s, i, false, out);
      } else if (c == '<') {
        i = autolink(s, i, out);
      } else if (c == '*' || c == '_' || c == '~') {
        i = emphasis(s, i, out);
      } else {
        // One byte at a time is enough for UTF-8, since escape changes ASCII characters only and
        // passes the bytes of longer characters through in order.
        out += escape(s.substr(i, 1));
        ++i;
      }
    }
    return out;
  }

  // An image alone in a paragraph: its address and words, when it is one.
  bool loneImage(std::string_view s, std::string& html, std::string& alt) const {
    s = trim(s);
    // Five characters is the shortest image, "![]()".
    if (s.size() < 5 || s[0] != '!' || s[1] != '[') return false;
    std::string out;
    const std::size_t end = link(s, 1, true, out);
    // The image must use up the whole text. A picture that could not be had comes back as <em>,
    // not <img>, and is left to be rendered as ordinary text. html and alt are set only on
    // success.
    if (end != s.size() || out.rfind("<img ", 0) != 0) return false;
    html = out;
    alt = plainOf(render(s.substr(2, s.find(']') - 2)));
    return true;
  }

 private:
  std::size_t codeSpan(std::string_view s, std::size_t i, std::string& out) const {
    std::size_t run = 0;
    while (i + run < s.size() && s[i + run] == '`') ++run;
    for (std::size_t j = i + run; j < s.size();) {
      if (s[j] != '`') {
        ++j;
        continue;
      }
      // Measures the whole run, because only a run of the opening length closes the span: in
      // "``a`b``" the single backtick is passed over and the code is "a`b".
      std::size_t close = 0;
      while (j + close < s.size() && s[j + close] == '`') ++close;
      if (close == run) {
        std::string code(s.substr(i + run, j - i - run));
        std::replace(code.begin(), code.end(), '\n', ' ');
        // One space is taken from each side, which lets code begin or end with a backtick: "`` `
        // ``" gives a single backtick. Code made only of spaces is kept as it is.
        if (code.size() >= 2 && code.front() == ' ' && code.back() == ' ' && !blank(code))
          code = code.substr(1, code.size() - 2);
        out += "<code>" + escape(code) + "</code>";
        return j + close;
      }
      j += close;
    }
    // With no closing run the whole opening run becomes text, so render does not try again with a
    // shorter part of it.
    out += std::string(run, '`');
    return i + run;
  }

  // [text](address "title") from the '[' at i; an image when `image`.
  std::size_t link(std::string_view s, std::size_t i, bool image, std::string& out) const {
    // The way out for anything that is not a complete link. Nothing has been written to out before
    // it is called, and only the bracket is used up, so render goes on to read the words after it
    // normally.
    auto asText = [&] {
      out += image ? "!" : "";
      out += "[";
      return i + 1;
    };
    // Counts nested brackets to find the matching one: in "[a [b] c](x)" the depth goes 1, 2, 1,
    // 0, so the last ']' closes the text.
    int depth = 0;
    std::size_t close = std::string_view::npos;
    for (std::size_t j = i; j < s.size(); ++j) {
      if (s[j] == '\\') {
        ++j;
      } else if (s[j] == '`') {
        // A code span inside the text keeps its brackets.
        std::size_t run = 0;
        while (j + run < s.size() && s[j + run] == '`') ++run;
        const std::size_t end = s.find(std::string(run, '`'), j + run);
        // Leaves j on the last closing backtick; the loop's own ++j then steps past it.
        if (end != std::string_view::npos) j = end + run - 1;
      } else if (s[j] == '[') {
        ++depth;
      } else if (s[j] == ']' && --depth == 0) {
        close = j;
        break;
      }
    }
    if (close == std::string_view::npos || close + 1 >= s.size() || s[close + 1] != '(') return asText();
    std::size_t j = close + 2;
    while (j < s.size() && s[j] == ' ') ++j;
    std::string address;
    // The angle form ends at '>', so its address may hold spaces and parentheses.
    if (j < s.size() && s[j] == '<') {
      const std::size_t end = s.find('>', j);
      if (end == std::string_view::npos) return asText();
      address = s.substr(j + 1, end - j - 1);
      j = end + 1;
    } else {
      // Balanced parentheses belong to the address. In "(a_(b))" the inner '(' raises the count to
      // 1, the first ')' lowers it to 0, and the second finds 0 and ends the address as "a_(b)".
      int parens = 0;
      const std::size_t start = j;
      while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) {
        if (s[j] == '(') ++parens;
        if (s[j] == ')' && parens-- == 0) break;
        ++j;
      }
      address = s.substr(start, j - start);
    }
    while (j < s.size() && s[j] == ' ') ++j;
    std::string title;
    if (j < s.size() && (s[j] == '"' || s[j] == '\'')) {
      // The title ends at the same kind of quote that opened it, so the other kind may stand
      // inside.
      const std::size_t end = s.find(s[j], j + 1);
      if (end == std::string_view::npos) return asText();
      title = s.substr(j + 1, end - j - 1);
      j = end + 1;
      while (j < s.size() && s[j] == ' ') ++j;
    }
    if (j >= s.size() || s[j] != ')') return asText();
    const std::string_view text = s.substr(i + 1, close - i - 1);
    const std::string titleAttr = title.empty() ? "" : " title=\"" + escape(title) + "\"";
    if (image) {
      // An attribute cannot hold tags, so the words are rendered and then stripped: "*a* b"
      // becomes "a b".
      const std::string alt = plainOf(render(text));
      // With no image source set, the address is used unchanged. An empty answer from the source
      // means there is no picture, and the alt words, or failing those the address, take its
      // place.
      const std::string source = images_ ? images_(address) : address;
      if (source.empty()) {
        out += "<em class=\"missing-image\">" + escape(alt.empty() ? address : alt) + "</em>";
      } else {
        out += "<img src=\"" + escape(source) + "\" alt=\"" + escape(alt) + "\"" + titleAttr + " />";
      }
    } else if (!safeAddress(address)) {
      // An address with a scheme outside the list loses its link but keeps its words.
      out += render(text);
    } else {
      out += "<a href=\"" + escape(address) + "\"" + titleAttr + ">" + render(text) + "</a>";
    }
    return j + 1;
  }

  std::size_t autolink(std::string_view s, std::size_t i, std::string& out) const {
    const std::size_t end = s.find('>', i);
    if (end != std::string_view::npos) {
      const std::string_view address = s.substr(i + 1, end - i - 1);
      const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0 ||
                       address.rfind("mailto:", 0) == 0;
      // White space or a second '<' inside means this is not an address, and the '<' is then
      // written as text.
      if (web && address.find_first_of(" \t\n<") == std::string_view::npos) {
        const std::string_view shown = address.rfind("mailto:", 0) == 0 ? address.substr(7) : address;
        out += "<a href=\"" + escape(address) + "\">" + escape(shown) + "</a>";
        return end + 1;
      }
    }
    // Uses up only the '<', so "<b>" appears on the page as those three characters instead of
    // acting as a tag.
    out += "&lt;";
    return i + 1;
  }

  // *em*, **strong**, ***both***, the same with '_' between words, ~~struck~~.
  std::size_t emphasis(std::string_view s, std::size_t i, std::string& out) const {
    const char c = s[i];
    std::size_t run = 0;
    while (i + run < s.size() && s[i + run] == c) ++run;
    // Writes the whole run as text, so that render does not take the remaining markers of the same
    // run for a shorter opening.
    auto literal = [&] {
      out += escape(s.substr(i, run));
      return i + run;
    };
    if (c == '~' && run != 2) return literal();
    // A run followed by white space cannot open, so the star in "2 * 3" stays a star.
    if (run > 3 || isSpaceAt(s, i + run)) return literal();
    if (c == '_' && i > 0 && isAlnumAt(s, i - 1)) return literal();  // snake_case stays
    for (std::size_t j = i + run; j < s.size();) {
      if (s[j] == '\\') {
        // May step past the end after a final backslash; the loop condition then stops it.
        j += 2;
        continue;
      }
      if (s[j] == '`') {  // emphasis does not close inside code
        std::size_t tick = 0;
        while (j + tick < s.size() && s[j + tick] == '`') ++tick;
        const std::size_t end = s.find(std::string(tick, '`'), j + tick);
        j = end == std::string_view::npos ? j + tick : end + tick;
        continue;
      }
      if (s[j] != c) {
        ++j;
        continue;
      }
      std::size_t close = 0;
      while (j + close < s.size() && s[j + close] == c) ++close;
      // Only a run of the opening length closes. In "*a **b** c*" both double runs are passed
      // over, the last star closes, and the recursive render makes "b" strong. A '_' followed by a
      // letter or digit does not close.
      const bool closes = close == run && !isSpaceAt(s, j - 1) && !(c == '_' && isAlnumAt(s, j + close));
      if (closes) {
        const std::string inner = render(s.substr(i + run, j - i - run));
        if (c == '~') {
          out += "<del>" + inner + "</del>";
        } else if (run == 1) {
          out += "<em>" + inner + "</em>";
        } else if (run == 2) {
          out += "<strong>" + inner + "</strong>";
        } else {
          out += "<strong><em>" + inner + "</em></strong>";
        }
        return j + close;
      }
      j += close;
    }
    return literal();
  }

  // Held by reference: the image source must outlive this object.
  const ImageSource& images_;
};

// ---- blocks ------------------------------------------------------------------

struct ListMarker {
  bool ordered = false;
  char symbol = 0;    // '-', '*', '+', or the '.' or ')' after a number
  long start = 1;     // an ordered list's first number
  int contentAt = 0;  // the column where the item's text starts
  std::string rest;   // the item's first line of text
};

// The line must hold more than white space, since substr would throw when no first character is
// found. Callers test blank beforehand.
std::optional<ListMarker> listMarker(std::string_view line) {
  const int indent = indentOf(line);
  if (indent > 3) return std::nullopt;
  std::string_view s = line.substr(line.find_first_not_of(" \t"));
  ListMarker m;
  std::size_t width = 0;
  if (s[0] == '-' || s[0] == '*' || s[0] == '+') {
    m.symbol = s[0];
    width = 1;
  } else {
    while (width < s.size() && width < 9 && std::isdigit(static_cast<unsigned char>(s[width]))) ++width;
    if (width == 0 || width >= s.size() || (s[width] != '.' && s[width] != ')')) return std::nullopt;
    m.ordered = true;
    // At most nine digits are read, which fits even a 32-bit long. A tenth digit stands where '.'
    // or ')' must be, so the line is refused above.
    m.start = std::stol(std::string(s.substr(0, width)));
    m.symbol = s[width];
    ++width;
  }
  // The marker needs white space or the line's end after it, so "-5" and "**bold**" are not items.
  if (width < s.size() && s[width] != ' ' && s[width] != '\t') return std::nullopt;
  std::size_t spaces = 0;
  while (width + spaces < s.size() && s[width + spaces] == ' ') ++spaces;
  if (width + spaces >= s.size()) spaces = 1;  // an empty item
  if (spaces > 4) spaces = 1;                  // the rest is indented text
  // For "  10. x" the indent is 2, the marker 3 wide and the gap 1, giving column 6. Later lines
  // indented at least this far belong to the item.
  m.contentAt = indent + int(width + spaces);
  m.rest = width + spaces < s.size() ? std::string(s.substr(width + spaces)) : std::string();
  return m;
}

// A change of marker starts a new list, as from '-' to '*' or from "1." to "1)". The numbers
// themselves are not compared.
bool sameList(const ListMarker& a, const ListMarker& b) {
  return a.ordered == b.ordered && a.symbol == b.symbol;
}

// Also used to recognise closing fences. fence and length are meaningful only when this returns
// true.
bool fenceOpens(std::string_view line, char& fence, std::size_t& length) {
  if (indentOf(line) > 3) return false;
  std::string_view s = trim(line);
  if (s.size() < 3 || (s[0] != '`' && s[0] != '~')) return false;
  length = 0;
  while (length < s.size() && s[length] == s[0]) ++length;
  if (length < 3) return false;
  // A backtick after the opening run means a code span written on one line, such as "```a```", and
  // not a fence.
  if (s[0] == '`' && s.substr(length).find('`') != std::string_view::npos) return false;
  fence = s[0];
  return true;
}

bool isRule(std::string_view line) {
  if (indentOf(line) > 3) return false;
  std::string_view s = trim(line);
  if (s.empty() || (s[0] != '-' && s[0] != '*' && s[0] != '_')) return false;
  // Spaces between the marks are allowed, so "- - -" is a rule even though it also reads as a list
  // item. Callers must therefore test for a rule before a list.
  int marks = 0;
  for (char c : s) {
    if (c == s[0]) {
      ++marks;
    } else if (c != ' ' && c != '\t') {
      return false;
    }
  }
  return marks >= 3;
}

int headingLevel(std::string_view line) {
  if (indentOf(line) > 3) return 0;
  std::string_view s = trim(line);
  int level = 0;
  while (level < int(s.size()) && s[std::size_t(level)] == '#') ++level;
  // Zero stands for "no heading", which lets callers use the result as a condition. "#tag" also
  // gives 0, as a space, a tab or the line's end must follow the marks.
  if (level == 0 || level > 6) return 0;
  if (std::size_t(level) < s.size() && s[std::size_t(level)] != ' ' && s[std::size_t(level)] != '\t')
    return 0;
  return level;
}

bool isQuote(std::string_view line) {
  return indentOf(line) <= 3 && !trim(line).empty() && trim(line)[0] == '>';
}

// The cells of a table row, split at the pipes outside code and escapes.
std::vector<std::string> cellsOf(std::string_view row) {
  std::string_view s = trim(row);
  if (!s.empty() && s.front() == '|') s.remove_prefix(1);
  // A final "\|" is an escaped pipe and part of the last cell, so it is not taken off as the
  // border.
  if (!s.empty() && s.back() == '|' && (s.size() < 2 || s[s.size() - 2] != '\\')) s.remove_suffix(1);
  std::vector<std::string> cells;
  std::string cell;
  bool code = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The backslash goes here, before inline rendering and inside code too: "| a \| b | c |" gives
    // the two cells "a | b" and "c".
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (s[i] == '`') {
      code = !code;
      cell += '`';
    } else if (s[i] == '|' && !code) {
      cells.emplace_back(trim(cell));
      cell.clear();
    } else {
      cell += s[i];
    }
  }
  // The last cell has no pipe after it, so it is added here; even an empty row yields one cell.
  cells.emplace_back(trim(cell));
  return cells;
}

// The alignments of a table's separator row ("", "left", "right", "center"),
// or nothing when the line is not one.
std::optional<std::vector<std::string>> separatorRow(std::string_view line) {
  if (line.find('-') == std::string_view::npos) return std::nullopt;
  std::vector<std::string> aligns;
  for (const std::string& cell : cellsOf(line)) {
    if (cell.empty()) return std::nullopt;
    const bool left = cell.front() == ':', right = cell.back() == ':';
    // For a cell of just ":" both flags are set and the length wraps round, but substr limits it
    // to what is left. That is nothing, so the cell is refused below.
    const std::string_view dashes = std::string_view(cell).substr(left ? 1 : 0, cell.size() - left - right);
    if (dashes.empty() || dashes.find_first_not_of('-') != std::string_view::npos) return std::nullopt;
    aligns.push_back(left && right ? "center" : right ? "right" : left ? "left" : "");
  }
  return aligns;
}

// The header must contain a pipe because "---" alone passes as a one-column separator; without
// this test an underlined heading would become a table.
bool tableStarts(const Lines& lines, std::size_t i) {
  return i + 1 < lines.size() && lines[i].find('|') != std::string::npos &&
         separatorRow(lines[i + 1]).has_value();
}

class Blocks {
 public:
  Blocks(const Inline& inl, std::vector<Heading>& headings, std::map<std::string, int>& ids)
      : inline_(inl), headings_(headings), ids_(ids) {}

  // The blocks of `lines`; in a tight list's item its paragraphs are bare.
  std::string render(const Lines& lines, bool tight) {
    std::string out;
    std::size_t i = 0;
    // The order of the tests matters: a rule comes before a list because "* * *" fits both, and
    // the paragraph comes last because it takes whatever is left. Each branch uses up at least one
    // line.
    while (i < lines.size()) {
      const std::string& line = lines[i];
      char fence = 0;
      std::size_t fenceLength = 0;
      if (blank(line)) {
        ++i;
      } else if (fenceOpens(line, fence, fenceLength)) {
        i = code(lines, i, fence, fenceLength, out);
      } else if (int level = headingLevel(line)) {
        std::string_view text = trim(line).substr(std::size_t(level));
        text = trim(text);
        // A closing run of '#' is not part of the heading.
        const std::size_t hashes = text.find_last_not_of('#');
        // Text made only of '#' is an empty heading. Otherwise the closing run must follow white
        // space: "a ##" becomes "a", while "C#" keeps its mark.
        if (hashes == std::string_view::npos) {
          text = {};
        } else if (hashes + 1 < text.size() && (text[hashes] == ' ' || text[hashes] == '\t')) {
          text = trim(text.substr(0, hashes));
        }
        heading(level, text, out);
        ++i;
      } else if (isRule(line)) {
        out += "<hr />\n";
        ++i;
      } else if (isQuote(line)) {
        Lines inner;
        for (; i < lines.size() && isQuote(lines[i]); ++i) {
          std::string_view s = trim(lines[i]).substr(1);
          // Only one space after the '>' is dropped, so the indentation of nested lists survives.
          // A second '>' stays in the text and becomes a nested quote in the recursive render.
          if (!s.empty() && s[0] == ' ') s.remove_prefix(1);
          inner.emplace_back(s);
        }
        out += "<blockquote>\n" + render(inner, false) + "</blockquote>\n";
      } else if (tableStarts(lines, i)) {
        i = table(lines, i, out);
      } else if (listMarker(line)) {
        i = list(lines, i, out);
      } else {
        i = paragraph(lines, i, tight, out);
      }
    }
    return out;
  }

 private:
  std::size_t code(const Lines& lines, std::size_t i, char fence, std::size_t length, std::string& out) {
    const int indent = indentOf(lines[i]);
    std::string body;
    for (++i; i < lines.size(); ++i) {
      char f = 0;
      std::size_t l = 0;
      // The closing fence uses the same character, is at least as long as the opening one and has
      // nothing after it. A shorter fence is therefore part of the code, and without a closing
      // fence the code runs to the end of these lines.
      if (fenceOpens(lines[i], f, l) && f == fence && l >= length && trim(lines[i]).size() == l) {
        ++i;
        break;
      }
      // Takes off the opening fence's own indent, so that an indented block keeps only the
      // indentation inside it.
      body += dropIndent(lines[i], indent) + "\n";
    }
    out += "<pre><code>" + escape(body) + "</code></pre>\n";
    return i;
  }

  void heading(int level, std::string_view text, std::string& out) {
    const std::string html = inline_.render(text);
    const std::string plain = plainOf(html);
    std::string id;
    for (unsigned char c : plain) {
      // Bytes from 0x80 up are kept, so letters outside ASCII stay in the id. "Save & Load!"
      // becomes "save-load": the '&' is dropped, and the second space adds no second hyphen.
      if (std::isalnum(c) || c >= 0x80) {
        id += char(std::tolower(c));
      } else if ((c == ' ' || c == '-' || c == '_') && !id.empty() && id.back() != '-') {
        id += '-';
      }
    }
    while (!id.empty() && id.back() == '-') id.pop_back();
    if (id.empty()) id = "section";
    // The first use of an id keeps it bare; the second finds a count of 1 and gets "-2", the third
    // "-3".
    if (const int seen = ids_[id]++; seen > 0) id += "-" + std::to_string(seen + 1);
    headings_.push_back({level, id, plain});
    const std::string h = "h" + std::to_string(level);
    out += "<" + h + " id=\"" + escape(id) + "\">" + html + "</" + h + ">\n";
  }

  std::size_t table(const Lines& lines, std::size_t i, std::string& out) {
    const std::vector<std::string> head = cellsOf(lines[i]);
    // The dereference relies on render having called tableStarts for this very line.
    const std::vector<std::string> aligns = *separatorRow(lines[i + 1]);
    auto row = [&](const std::vector<std::string>& cells, const char* tag) {
      std::string r = "<tr>";
      // The header fixes the number of columns: a short row is filled with empty cells and extra
      // cells are dropped.
      for (std::size_t k = 0; k < head.size(); ++k) {
        const std::string align = k < aligns.size() && !aligns[k].empty()
                                      ? " style=\"text-align: " + aligns[k] + "\""
                                      : std::string();
        r += std::string("<") + tag + align + ">" + (k < cells.size() ? inline_.render(cells[k]) : "") +
             "</" + tag + ">";
      }
      return r + "</tr>\n";
    };
    out += "<table>\n<thead>\n" + row(head, "th") + "</thead>\n<tbody>\n";
    // Starts after the header and its separator; a blank line or one without a pipe ends the
    // table.
    for (i += 2; i < lines.size() && !blank(lines[i]) && lines[i].find('|') != std::string::npos; ++i) {
      out += row(cellsOf(lines[i]), "td");
    }
    out += "</tbody>\n</table>\n";
    return i;
  }

  // A line that ends a paragraph or an item's lazy text.
  static bool startsBlock(const Lines& lines, std::size_t i) {
    char f = 0;
    std::size_t l = 0;
    return headingLevel(lines[i]) || isRule(lines[i]) || isQuote(lines[i]) || fenceOpens(lines[i], f, l) ||
           listMarker(lines[i]) || tableStarts(lines, i);
  }

  std::size_t list(const Lines& lines, std::size_t i, std::string& out) {
    const ListMarker first = *listMarker(lines[i]);
    // Items are gathered first and rendered afterwards, because a blank line near the last item
    // still makes the whole list loose.
    std::vector<Lines> items;
    bool loose = false;
    while (i < lines.size()) {
      std::optional<ListMarker> m = listMarker(lines[i]);
      // A rule such as "* * *" also parses as a marker, so it must be ruled out here to end the
      // list.
      if (!m || !sameList(*m, first) || isRule(lines[i])) break;
      Lines item{m->rest};
      // True while a less indented line may continue the item's text; a blank line inside the item
      // turns it off until more indented text arrives.
      bool lazyOk = !m->rest.empty();
      for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (blank(line)) {
          std::size_t next = i + 1;
          while (next < lines.size() && blank(lines[next])) ++next;
          // The next text is still indented far enough, so the blank line is part of this item and
          // separates blocks within it.
          if (next < lines.size() && indentOf(lines[next]) >= m->contentAt) {
            item.emplace_back();
            loose = true;
            lazyOk = false;
            continue;
          }
          if (next < lines.size()) {
            std::optional<ListMarker> sibling = listMarker(lines[next]);
            if (sibling && sameList(*sibling, first) && !isRule(lines[next])) loose = true;
          }
          // Steps over the blank lines, so the outer loop sees either the next sibling or the line
          // that ends the list.
          i = next;
          break;
        }
        if (indentOf(line) >= m->contentAt) {
          // Moves the item's text to column 0, where the recursive render can read it: after "-
          // a", the line "  - b" becomes "- b" and makes a nested list.
          item.push_back(dropIndent(line, m->contentAt));
          lazyOk = true;
        } else if (lazyOk && !startsBlock(lines, i)) {
          item.emplace_back(trim(line));  // a paragraph's lazy continuation
        } else {
          break;
        }
      }
      items.push_back(std::move(item));
    }
    const std::string tag = first.ordered ? "ol" : "ul";
    const std::string start =
        first.ordered && first.start != 1 ? " start=\"" + std::to_string(first.start) + "\"" : "";
    out += "<" + tag + start + ">\n";
    for (const Lines& item : items) {
      // In a tight list the paragraphs go without <p>.
      std::string body = render(item, !loose);
      while (!body.empty() && body.back() == '\n') body.pop_back();
      out += "<li>" + body + "</li>\n";
    }
    out += "</" + tag + ">\n";
    return i;
  }

  std::size_t paragraph(const Lines& lines, std::size_t i, bool tight, std::string& out) {
    std::string text;
    for (; i < lines.size() && !blank(lines[i]); ++i) {
      // A line of '=' or '-' under the text makes it a heading.
      const std::string_view t = trim(lines[i]);
      // Must come before startsBlock, which would take "---" for a rule. The first line of a
      // paragraph cannot be an underline, as text is still empty then.
      if (!text.empty() && (t.find_first_not_of('=') == std::string_view::npos ||
                            t.find_first_not_of('-') == std::string_view::npos)) {
        std::string heading = text;
        while (!heading.empty() && std::isspace(static_cast<unsigned char>(heading.back())))
          heading.pop_back();
        // Needs this-> because the local string heading hides the method.
        this->heading(t[0] == '=' ? 1 : 2, heading, out);
        return i + 1;
      }
      if (!text.empty() && startsBlock(lines, i)) break;
      if (!text.empty()) text += '\n';
      // Trailing spaces are kept here because Inline turns two of them before a newline into a
      // break. Those after the last line are removed below.
      text += dropIndent(lines[i], 3);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::string image, alt;
    // Tested before tight, so a picture alone in a list item also becomes a figure, with its words
    // as the caption when it has some.
    if (inline_.loneImage(text, image, alt)) {
      out += "<figure>" + image + (alt.empty() ? "" : "<figcaption>" + escape(alt) + "</figcaption>") +
             "</figure>\n";
    } else if (tight) {
      out += inline_.render(text) + "\n";
    } else {
      out += "<p>" + inline_.render(text) + "</p>\n";
    }
    return i;
  }

  // Blocks owns none of these three: all must outlive it, and the headings and ids keep growing
  // through the nested render calls.
  const Inline& inline_;
  std::vector<Heading>& headings_;
  std::map<std::string, int>& ids_;
};

// A final newline adds no empty line, and the '\r' of a CRLF ending is dropped. Blank lines in
// between are kept as empty strings, since they separate blocks.
Lines splitLines(std::string_view text) {
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

Converted toHtml(std::string_view markdown, const ImageSource& images) {
  Converted c;
  std::map<std::string, int> ids;
  Inline inl(images);
  // Blocks writes into c.headings while it renders, so the headings and the HTML are both complete
  // once render returns.
  Blocks blocks(inl, c.headings, ids);
  c.html = blocks.render(splitLines(markdown), false);
  return c;
}

}  // namespace pages
