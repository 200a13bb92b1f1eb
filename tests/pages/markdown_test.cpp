// The markdown of the game's pages, case by case: what each piece becomes,
// that text is always escaped, and that pictures come in as data: URIs.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "markdown.hpp"
#include "page.hpp"

namespace {

// Runs a table of markdown and HTML pairs through pages::toHtml and compares the whole output, so
// one stray space or newline fails a case. The table feeds a single parameterised test by way of
// convert, whose picture resolver touches no files. The plain tests after it check what a body of
// HTML can't show: the headings collected along the way, the page wrapped around the body, and the
// data: URI made from a picture on disk. That last test writes real files into a folder of its own
// and removes it at the end.
struct Case {
  const char* name;
  const char* markdown;
  const char* html;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Pictures resolve to "data:NAME" so a case can see which one was asked for.
std::string convert(const char* md) {
  // An empty answer is how a resolver reports a picture it can't supply. MissingImageShowsItsWords
  // relies on it: gone.png comes back empty, and the alt text appears in place of an img.
  return pages::toHtml(md, [](const std::string& a) { return a == "gone.png" ? "" : "data:" + a; }).html;
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores. The Table case carries several rules at once: the escaped bar in "a \| b" stays
// inside its cell, and as that row then has one cell for two columns, it is filled up with an
// empty cell that still takes the right alignment of its column.
const Case kCases[] = {
    {"Heading", "# Trelvane\n", "<h1 id=\"trelvane\">Trelvane</h1>\n"},
    {"HeadingClosingHashes", "## The hall ##\n", "<h2 id=\"the-hall\">The hall</h2>\n"},
    {"SetextHeadings", "Hall\n====\nStudy\n---\n",
     "<h1 id=\"hall\">Hall</h1>\n<h2 id=\"study\">Study</h2>\n"},
    {"RepeatedHeadingsGetTheirOwnIds", "## Step\n## Step\n",
     "<h2 id=\"step\">Step</h2>\n<h2 id=\"step-2\">Step</h2>\n"},
    {"ParagraphJoinsItsLines", "The door\nis locked.\n\nFind the key.\n",
     "<p>The door\nis locked.</p>\n<p>Find the key.</p>\n"},
    {"HardBreak", "one  \ntwo\\\nthree\n", "<p>one<br />\ntwo<br />\nthree</p>\n"},
    {"Emphasis", "*a* **b** ***c*** _d_ ~~e~~\n",
     "<p><em>a</em> <strong>b</strong> <strong><em>c</em></strong> <em>d</em> <del>e</del></p>\n"},
    {"NestedEmphasis", "**tap *twice* here**\n", "<p><strong>tap <em>twice</em> here</strong></p>\n"},
    {"UnderscoresInsideWordsStay", "snake_case_name and 2*3\n", "<p>snake_case_name and 2*3</p>\n"},
    {"UnclosedEmphasisIsText", "a * b and **c\n", "<p>a * b and **c</p>\n"},
    {"CodeSpanKeepsMarkup", "`**not bold** <b>`\n", "<p><code>**not bold** &lt;b&gt;</code></p>\n"},
    {"RawHtmlIsEscaped", "<script>alert('x')</script> & co\n",
     "<p>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; co</p>\n"},
    {"BackslashEscapes", "\\*not em\\* \\[x\\]\n", "<p>*not em* [x]</p>\n"},
    {"Link", "see [the *README*](../README.md \"docs\")\n",
     "<p>see <a href=\"../README.md\" title=\"docs\">the <em>README</em></a></p>\n"},
    {"ScriptLinkIsDropped", "[tap](javascript:alert(1))\n", "<p>tap</p>\n"},
    {"AddressIsEscaped", "[x](https://a.b/?q=\"1\"&r=2)\n",
     "<p><a href=\"https://a.b/?q=&quot;1&quot;&amp;r=2\">x</a></p>\n"},
    {"Autolink", "<https://example.org/a> and <b>\n",
     "<p><a href=\"https://example.org/a\">https://example.org/a</a> and &lt;b&gt;</p>\n"},
    {"UnfinishedLinkIsText", "[not a link] (x)\n", "<p>[not a link] (x)</p>\n"},
    {"LoneImageIsAFigure", "![The hall at night](hall.png)\n",
     "<figure><img src=\"data:hall.png\" alt=\"The hall at night\" /><figcaption>The hall at "
     "night</figcaption>"
     "</figure>\n"},
    {"InlineImage", "Tap ![the key](key.png \"Key\") twice.\n",
     "<p>Tap <img src=\"data:key.png\" alt=\"the key\" title=\"Key\" /> twice.</p>\n"},
    {"MissingImageShowsItsWords", "![the map](gone.png)\n",
     "<p><em class=\"missing-image\">the map</em></p>\n"},
    {"TightList", "- one\n- two\n  still two\n", "<ul>\n<li>one</li>\n<li>two\nstill two</li>\n</ul>\n"},
    {"LooseList", "1. one\n\n2. two\n", "<ol>\n<li><p>one</p></li>\n<li><p>two</p></li>\n</ol>\n"},
    {"OrderedListStart", "3) three\n4) four\n", "<ol start=\"3\">\n<li>three</li>\n<li>four</li>\n</ol>\n"},
    {"NestedList", "- hall\n  - box\n  - clock\n- study\n",
     "<ul>\n<li>hall\n<ul>\n<li>box</li>\n<li>clock</li>\n</ul></li>\n<li>study</li>\n</ul>\n"},
    {"ListEndsAtAnotherKind", "- a\n1. b\n", "<ul>\n<li>a</li>\n</ul>\n<ol>\n<li>b</li>\n</ol>\n"},
    {"ImageInAListItem", "1. ![Open the box](box.png)\n",
     "<ol>\n<li><figure><img src=\"data:box.png\" alt=\"Open the box\" /><figcaption>Open the "
     "box</figcaption>"
     "</figure></li>\n</ol>\n"},
    {"Rule", "a\n\n---\n\nb\n", "<p>a</p>\n<hr />\n<p>b</p>\n"},
    {"Quote", "> Mind the *cat*.\n> Always.\n",
     "<blockquote>\n<p>Mind the <em>cat</em>.\nAlways.</p>\n</blockquote>\n"},
    {"FencedCode", "```sh\n./play <x>\n  indented\n```\nafter\n",
     "<pre><code>./play &lt;x&gt;\n  indented\n</code></pre>\n<p>after</p>\n"},
    {"UnclosedFenceRunsToTheEnd", "```\ncode\n", "<pre><code>code\n</code></pre>\n"},
    {"Table", "| Lock | Code |\n|:---|---:|\n| digits | `4 1` |\n| a \\| b |\n",
     "<table>\n<thead>\n<tr><th style=\"text-align: left\">Lock</th><th style=\"text-align: "
     "right\">Code</th></tr>\n"
     "</thead>\n<tbody>\n<tr><td style=\"text-align: left\">digits</td><td style=\"text-align: "
     "right\"><code>4 1"
     "</code></td></tr>\n<tr><td style=\"text-align: left\">a | b</td><td style=\"text-align: "
     "right\"></td></tr>\n"
     "</tbody>\n</table>\n"},
    {"WindowsLineEnds", "# A\r\ntext\r\n", "<h1 id=\"a\">A</h1>\n<p>text</p>\n"},
    {"Empty", "", ""},
};

class Markdown : public testing::TestWithParam<Case> {};

// The left side is a std::string, so the comparison is by content although the expected value is a
// plain char pointer.
TEST_P(Markdown, BecomesItsHtml) {
  EXPECT_EQ(convert(GetParam().markdown), GetParam().html);
}

// The prefix makes the suite Pieces/Markdown, with tests such as
// Pieces/Markdown.BecomesItsHtml/Heading. That keeps it apart from the plain TEST(Markdown, ...)
// below, which uses another fixture class; GoogleTest doesn't allow two fixture classes under one
// suite name.
INSTANTIATE_TEST_SUITE_P(Pieces, Markdown, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A heading's text is listed without its markup, and the id is made from that text: lower case,
// punctuation dropped, spaces turned into hyphens. So "1. The hall" gives "1-the-hall". There is
// no picture here, so the resolver can be null.
TEST(Markdown, HeadingsAreListedWithTheirIds) {
  pages::Converted c = pages::toHtml("# Trelvane: the *walkthrough*\n## 1. The hall\n", nullptr);
  // An ASSERT, because the lines below index into the list and would read past its end if a
  // heading were missing.
  ASSERT_EQ(c.headings.size(), 2u);
  EXPECT_EQ(c.headings[0].text, "Trelvane: the walkthrough");
  EXPECT_EQ(c.headings[0].id, "trelvane-the-walkthrough");
  EXPECT_EQ(c.headings[1].id, "1-the-hall");
}

// The second argument of wholePage is the title for a page without a top heading. The first page
// has one, so "fallback" must not win; the second has none and takes "credits".
TEST(Page, TitleFromTheFirstTopHeadingAndContentsForSeveralSections) {
  const std::string md = "# Walk & talk\n## One\n## Two\n## Three\n";
  const std::string html = pages::wholePage(pages::toHtml(md, nullptr), "fallback");
  EXPECT_NE(html.find("<title>Walk &amp; talk</title>"), std::string::npos);
  const std::size_t contents = html.find("<nav class=\"contents\">");
  ASSERT_NE(contents, std::string::npos);
  // The contents belong below the page's title. If there were no closing h1 at all, find would
  // give npos, the largest size_t, and this check would fail as well.
  EXPECT_GT(contents, html.find("</h1>"));
  EXPECT_NE(html.find("<li><a href=\"#three\">Three</a></li>"), std::string::npos);

  // A page without sections gets no contents list. The trailing underscore is there because short
  // is a keyword.
  const std::string short_ = pages::wholePage(pages::toHtml("Just text.\n", nullptr), "credits");
  EXPECT_NE(short_.find("<title>credits</title>"), std::string::npos);
  EXPECT_EQ(short_.find("<nav"), std::string::npos);
}

TEST(Page, PicturesBecomeDataUris) {
  // The process id keeps two runs at the same time from writing into, or removing, each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("trelvane_pages_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    // Each stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before dataUri reads them. Binary mode keeps "\r\n" as it is, and the hex escape ends at 89
    // because P is no hex digit.
    std::ofstream(dir / "a.png", std::ios::binary) << "\x89PNG\r\n";
    std::ofstream(dir / "empty.png", std::ios::binary);
    std::ofstream(dir / "notes.txt") << "x";
  }
  std::string error;
  // "\x89PNG\r\n" is 6 bytes: two full groups of base64.
  EXPECT_EQ(pages::dataUri(dir / "a.png", error), "data:image/png;base64,iVBORw0K");
  // Failure is an empty result with the reason left in error, here for a file that exists but
  // holds nothing.
  EXPECT_EQ(pages::dataUri(dir / "empty.png", error), "");
  EXPECT_EQ(error, "is empty");
  EXPECT_EQ(pages::dataUri(dir / "notes.txt", error), "");
  EXPECT_EQ(pages::dataUri(dir / "none.png", error), "");
  EXPECT_EQ(error, "cannot be read");
  {
    std::ofstream(dir / "b.svg", std::ios::binary) << "<s";  // padding with '='
  }
  // Two bytes, 3C 73, are 16 bits: they split into 15, 7 and, with two zero bits added, 12, which
  // are P, H and M. One '=' fills the group of four.
  EXPECT_EQ(pages::dataUri(dir / "b.svg", error), "data:image/svg+xml;base64,PHM=");
  // The checks above are EXPECTs, which carry on after a failure, so this line is still reached
  // and the folder doesn't stay behind.
  std::filesystem::remove_all(dir);
}

}  // namespace
