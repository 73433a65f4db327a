/*
 * Checks the XML layer. Attributes must be written in fixed formats whatever the locale, and read
 * back under set rules, with a read check noting values not read whole. Child iteration must skip
 * non-elements, and documents must save and load back to the same bytes. Whole-document loading,
 * streaming one root child at a time and the light lazy scan must agree on each test text, and all
 * of them must quickly refuse texts past the depth or attribute bounds. Files of every length
 * around a page end must read alike. An XmlElement built alone is moved into its parent by
 * insertEndChild or into a document by setRoot, and is invalid afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "debuglogtest.h"
#include "dozexmlbounds.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "dozexmlreadcheck.h"
#include "dozexmlfiletext.h"
#include "dozexmlscan.h"
#include "threadcpuclock.h"

namespace {

std::string scratchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("gui_files_xml_" + name)).string();
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lengths from 8 bytes short of each page end to 1 byte past it.
std::vector<std::size_t> pageEnds(std::initializer_list<std::size_t> ends)
{
    // For each end this gives ten sizes; a 4096-byte page gives 4088 through 4097. Each end must
    // be at least 8, or the unsigned subtraction wraps around.
    std::vector<std::size_t> sizes;
    for (std::size_t end : ends)
        for (std::size_t size = end - 8; size <= end + 1; ++size)
            sizes.push_back(size);
    return sizes;
}

// Of an XmlElement or a scanned start tag, which answer alike.
template <typename Element>
std::string attributeText(const Element& element, const std::string& name)
{
    // A missing attribute leaves the text untouched, so the marker shows whether the attribute was
    // found.
    std::string text = "(missing)";
    element.queryStringAttribute(name, text);
    return text;
}

TEST(XmlElementTest, WritesNumbersInTheirFormats)
{
    struct Case {
        const char* name;
        void (*set)(DOZE::XmlElement&);
        const char* text;
    };
    // Doubles and floats that are exact at six decimals are written with six, bools as the words
    // "true" and "false", and ints and strings as they are.
    const Case cases[] = {
        {"int", [](DOZE::XmlElement& e) { e.setAttribute("v", -7); }, "-7"},
        {"double two", [](DOZE::XmlElement& e) { e.setDoubleAttribute("v", 2.0); }, "2.000000"},
        {"double half", [](DOZE::XmlElement& e) { e.setDoubleAttribute("v", 0.5); }, "0.500000"},
        {"double negative", [](DOZE::XmlElement& e) { e.setDoubleAttribute("v", -12.25); }, "-12.250000"},
        {"float tenth", [](DOZE::XmlElement& e) { e.setFloatAttribute("v", 0.1f); }, "0.100000"},
        {"true", [](DOZE::XmlElement& e) { e.setBoolAttribute("v", true); }, "true"},
        {"false", [](DOZE::XmlElement& e) { e.setBoolAttribute("v", false); }, "false"},
        {"text", [](DOZE::XmlElement& e) { e.setAttribute("v", std::string("a b")); }, "a b"},
    };
    for (const Case& c : cases) {
        DOZE::XmlElement element("e");
        c.set(element);
        EXPECT_EQ(attributeText(element, "v"), c.text) << c.name;
    }
}

// A scanned start tag reads a plain attribute as the parsed element reads it.
TEST(XmlScanTest, StartTagQueriesAnswerAsTheParsedElement)
{
    for (const char* value :
         {"12", " 7", "-3abc", "x", "", "99999999999", "true", "false", "yes"}) {
        SCOPED_TRACE(std::string("value \"") + value + "\"");
        const std::string text = std::string("<a v=\"") + value + "\"/>";
        DOZE::XmlDocument document;
        document.loadString(text);
        const DOZE::XmlElement parsed = document.getRoot();
        DOZE::xmlscan::StartTag tag;
        // The scanner reads the raw start tag from the text's first '<' and must report every
        // value, result and default as the parsed element does.
        ASSERT_TRUE(DOZE::xmlscan::readStartTag(text.c_str(), tag));
        int parsedInt = -1, scannedInt = -1;
        EXPECT_EQ(tag.queryIntAttribute("v", scannedInt), parsed.queryIntAttribute("v", parsedInt));
        EXPECT_EQ(scannedInt, parsedInt);
        bool parsedBool = false, scannedBool = false;
        EXPECT_EQ(tag.queryBoolAttribute("v", scannedBool),
                  parsed.queryBoolAttribute("v", parsedBool));
        EXPECT_EQ(scannedBool, parsedBool);
        EXPECT_EQ(attributeText(tag, "v"), attributeText(parsed, "v"));
        // A missing attribute gives result 1 from both number and bool queries, and the string
        // query leaves the marker.
        EXPECT_EQ(tag.queryIntAttribute("w", scannedInt), 1);
        EXPECT_EQ(tag.queryBoolAttribute("w", scannedBool), 1);
        EXPECT_EQ(attributeText(tag, "w"), "(missing)");
    }
}

TEST(XmlElementTest, SmallDoublesKeepTheDigitsTheyNeed)
{
    // Six decimals would turn these into 0.000000 or 0.000001.
    for (const double value : {4e-7, 1.0 / 3.0e6, 0.1 + 0.2, 123456.0000001}) {
        DOZE::XmlElement element("e");
        element.setDoubleAttribute("v", value);
        double readBack = 0.0;
        ASSERT_EQ(element.queryDoubleAttribute("v", readBack), 0);
        EXPECT_EQ(readBack, value) << attributeText(element, "v");
    }
}

TEST(XmlElementTest, QueriesFollowTheirRules)
{
    struct Case {
        const char* text; // nullptr: attribute missing
        int intResult, intValue;
        int doubleResult;
        double doubleValue;
        int boolResult;
        bool boolValue;
    };
    // Starting values: int 99, double 9.5, bool false.
    const Case cases[] = {
        {"12", 0, 12, 0, 12.0, 0, false},
        {"2.000000", 0, 2, 0, 2.0, 0, false},
        {"12px", 0, 12, 0, 12.0, 0, false},
        {" -3.5e1", 0, -3, 0, -35.0, 0, false},
        {"abc", 1, 99, 1, 9.5, 0, false},
        {"", 1, 99, 1, 9.5, 0, false},
        {"true", 1, 99, 1, 9.5, 0, true},
        {"TRUE", 1, 99, 1, 9.5, 0, false},
        {"1", 0, 1, 0, 1.0, 0, false},
        {nullptr, 1, 99, 1, 9.5, 1, false},
    };
    for (const Case& c : cases) {
        DOZE::XmlElement element("e");
        if (c.text) {
            element.setAttribute("v", std::string(c.text));
        }
        const std::string name = c.text ? c.text : "(missing)";
        int intValue = 99;
        double doubleValue = 9.5;
        float floatValue = 9.5f;
        bool boolValue = false;
        EXPECT_EQ(element.queryIntAttribute("v", intValue), c.intResult) << name;
        EXPECT_EQ(intValue, c.intValue) << name;
        EXPECT_EQ(element.queryDoubleAttribute("v", doubleValue), c.doubleResult) << name;
        EXPECT_EQ(doubleValue, c.doubleValue) << name;
        // The float query follows the double query's result, and its value is compared with the
        // expected double narrowed to float.
        EXPECT_EQ(element.queryFloatAttribute("v", floatValue), c.doubleResult) << name;
        EXPECT_EQ(floatValue, static_cast<float>(c.doubleValue)) << name;
        EXPECT_EQ(element.queryBoolAttribute("v", boolValue), c.boolResult) << name;
        EXPECT_EQ(boolValue, c.boolValue) << name;
    }
    // A float attribute beyond the float range saturates.
    DOZE::XmlElement huge("e");
    huge.setAttribute("v", std::string("-1e300"));
    float narrowed = 0.0f;
    // -1e300 is still a successful read (result 0) and comes out as the lowest finite float.
    EXPECT_EQ(huge.queryFloatAttribute("v", narrowed), 0);
    EXPECT_EQ(narrowed, -std::numeric_limits<float>::max());

    // "false" sets a true value to false.
    DOZE::XmlElement element("e");
    element.setAttribute("v", std::string("false"));
    bool value = true;
    EXPECT_EQ(element.queryBoolAttribute("v", value), 0);
    EXPECT_FALSE(value);
}

// A check notes each number or bool found but not read whole as its type; the queries answer
// as before. The innermost check notes, and only while it lives.
TEST(XmlElementTest, AReadCheckNotesValuesNotWholeOfTheirType)
{
    struct Case {
        const char* text;
        bool wholeInt, wholeDouble, wholeBool;
    };
    const Case cases[] = {
        {"12", true, true, false},          {" 7 ", true, true, false},
        {"2.000000", false, true, false},   {"12px", false, false, false},
        {" -3.5e1", false, true, false},    {"abc", false, false, false},
        {"", false, false, false},          {"true", false, false, true},
        {"false", false, false, true},      {"99999999999", false, true, false},
        {"inf", false, false, false},       {"nan", false, false, false},
    };
    for (const Case& c : cases) {
        DOZE::XmlElement element("e");
        element.setAttribute("v", std::string(c.text));
        const std::string noted = std::string("e v=\"") + c.text + "\"";
        int i = 0;
        double d = 0.0;
        bool b = false;
        // Each query runs under a new check, and the note must be exactly one entry of the form e
        // v="text". For example "12px" is noted for both int and double, " 7 " is whole for int,
        // "99999999999" is whole only as a double, and "inf" and "nan" are not whole doubles.
        const auto notes = [&](auto query) {
            const DOZE::XmlReadCheck check;
            query();
            return check.getUnreadable() == std::vector<std::string>{noted};
        };
        EXPECT_EQ(notes([&] { element.queryIntAttribute("v", i); }), !c.wholeInt) << c.text;
        EXPECT_EQ(notes([&] { element.queryDoubleAttribute("v", d); }), !c.wholeDouble) << c.text;
        EXPECT_EQ(notes([&] { element.queryBoolAttribute("v", b); }), !c.wholeBool) << c.text;
    }
    DOZE::XmlElement element("e");
    element.setAttribute("v", std::string("abc"));
    std::string text;
    // While the inner check lives it takes the note and the outer one gets nothing; once the inner
    // check is gone, the next query notes into the outer check.
    const DOZE::XmlReadCheck outer;
    {
        const DOZE::XmlReadCheck inner;
        int value = 5;
        EXPECT_EQ(element.queryIntAttribute("v", value), 1);
        EXPECT_EQ(value, 5) << "what does not read leaves the value";
        element.queryStringAttribute("v", text);
        // Only the int query added a note; the string query added none.
        EXPECT_EQ(inner.describe(), "e v=\"abc\"") << "strings always read";
    }
    EXPECT_TRUE(outer.getUnreadable().empty());
    double value = 0.0;
    element.queryDoubleAttribute("v", value);
    EXPECT_EQ(outer.getUnreadable().size(), 1u);
}

TEST(XmlElementTest, IteratesChildElementsOnly)
{
    DOZE::XmlDocument document;
    document.loadString("<Table><Row n=\"1\"/><!-- note --><Row n=\"2\"/>text<Cell/></Table>");
    DOZE::XmlElement table = document.getRoot("Table");
    ASSERT_TRUE(table.isValid());

    std::vector<std::string> rows;
    // The element keeps its place between calls: each call gives the next matching child, then an
    // invalid element once, and the next call starts over, so two passes give "1", "2", "1", "2"
    // with the comment and the text skipped.
    for (int pass = 0; pass < 2; ++pass) {
        for (DOZE::XmlElement row = table.iterateChildren("Row"); row.isValid();
             row = table.iterateChildren("Row")) {
            rows.push_back(attributeText(row, "n"));
        }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1", "2", "1", "2"}));

    std::vector<std::string> names;
    DOZE::XmlElement other = document.getRoot();
    // With no name given, every element child is returned in order, and comments and text are left
    // out.
    for (DOZE::XmlElement child = other.iterateChildren(); child.isValid(); child = other.iterateChildren()) {
        names.push_back(child.getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Row", "Row", "Cell"}));
}

TEST(XmlDocumentTest, WritesAndReadsBack)
{
    const std::string path = scratchPath("roundtrip.xml");
    {
        DOZE::XmlElement root("level");
        root.setDoubleAttribute("scale", 0.25);
        DOZE::XmlElement child("point");
        child.setAttribute("x", 3);
        child.setContent("hello");
        root.insertEndChild(child);
        // insertEndChild moved the child into root, and setRoot below moves root into the
        // document; both originals are left invalid.
        EXPECT_FALSE(child.isValid());
        DOZE::XmlDocument document;
        document.setRoot(root);
        EXPECT_FALSE(root.isValid());
        ASSERT_TRUE(document.saveFile(path));
    }
    // Saved files indent children by four spaces and end each element line with a line feed; 0.25
    // is written as "0.250000".
    EXPECT_EQ(fileText(path), "<level scale=\"0.250000\">\n    <point x=\"3\">hello</point>\n</level>\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    DOZE::XmlDocument document;
    document.loadFile(path);
    ASSERT_TRUE(document.isLoadOkay());
    // In memory: the file's bytes.
    std::string text;
    // saveText must give the same bytes that saveFile wrote.
    ASSERT_TRUE(document.saveText(text));
    EXPECT_EQ(text, fileText(path));
    DOZE::XmlElement root = document.getRoot("level");
    double scale = 0.0;
    EXPECT_EQ(root.queryDoubleAttribute("scale", scale), 0);
    EXPECT_EQ(scale, 0.25);
    DOZE::XmlElement point = root.iterateChildren("point");
    EXPECT_EQ(point.getContent(), "hello");
    EXPECT_EQ(root.getContent(), "");

    // clear removes both the children and the attributes.
    root.clear();
    EXPECT_FALSE(root.iterateChildren().isValid());
    EXPECT_EQ(attributeText(root, "scale"), "(missing)");
    std::remove(path.c_str());
}

TEST(XmlDocumentTest, BadFilesLoadNothing)
{
    const std::string broken = scratchPath("broken.xml");
    std::ofstream(broken) << "<a><b></a>";
    const std::string folder = std::filesystem::temp_directory_path().string();
    // A missing file, a file with a wrong end tag and a folder path must all fail to load and give
    // an invalid root.
    for (const std::string& path : {scratchPath("missing.xml"), broken, folder}) {
        DOZE::XmlDocument document;
        document.loadFile(path);
        EXPECT_FALSE(document.isLoadOkay()) << path;
        EXPECT_FALSE(document.getRoot().isValid()) << path;
    }
    std::remove(broken.c_str());
}

// Reading a file one root child at a time gives what the whole document gives: the same
// verdict, and the same child elements with the same attributes and content. The light scan
// takes the plain files only, and its children parse to the same elements.
struct StreamCase {
    const char* name;
    const char* text;
    bool plain;
};

// The plain flag marks the texts the light scan accepts: only elements, comments, plain quoted
// values and spaces inside the root, plus anything after the root's end.
const StreamCase STREAM_CASES[] = {
    {"plain", "<list><a n=\"1\"/><b n=\"2\"><c/></b></list>", true},
    {"plain with comments, quotes and spaces",
     "<?xml version=\"1.0\" ?>\n<list>\n  <!-- one -->\n  <a n = 'x \"y\"' m=\"2\">\n"
     "    <c/><!-- two --></a >\n  <b/>\n</list>\n",
     true},
    {"declaration, comments, text and markup",
     "<?xml version=\"1.0\" ?>\n<!-- top -->\n<list k=\"v\">\n  <!-- one -->\n  text\n"
     "  <a n=\"x &amp; y\">in</a>\n  <![CDATA[<raw>]]>\n  <!DOCTYPE odd>\n  <b/>\n</list >\n"
     "<!-- after -->\n",
     false},
    {"entity in a value", "<list><a n=\"x &amp; y\"/></list>", false},
    {"text in a child", "<list><a>in</a></list>", false},
    {"byte order mark and UTF-8", "\xEF\xBB\xBF<list><a n=\"\xC3\xA9\"/></list>", false},
    {"quoted '>' in the root's start tag", "<list k=\"a>b\"><a/></list>", true},
    {"empty root", "<list/>", true},
    {"second top-level element", "<list><a/></list><more><x/></more>", true},
    {"no end tag", "<list><a/><b/>", false},
    {"wrong end tag", "<list><a/></lisp>", false},
    {"another element's end tag", "<list><a/></b></list>", false},
    {"unclosed child", "<list><a><b></a></list>", false},
    {"child's end tag longer", "<list><a></ab></list>", false},
    {"bad attribute", "<list><a n=1/></list>", false},
    {"attribute twice", "<list><a n=\"1\" n=\"2\"/></list>", false},
    {"unclosed comment", "<list><a><!-- open </a></list>", false},
    {"no element", "<?xml version=\"1.0\" ?>\n<!-- only -->\n", false},
    {"bad root start tag", "<list n=\"1></list>", false},
    {"broken after the root", "<list><a/></list><more>", false},
    {"empty file", "", false},
};

std::string describe(DOZE::XmlElement& element)
{
    // Gives name(n,content) and then each child's own text, so <b n="2"><c/></b> gives
    // "b(2,)c((missing),)".
    std::string text = element.getName() + "(" + attributeText(element, "n") + "," +
                       element.getContent() + ")";
    for (DOZE::XmlElement child = element.iterateChildren(); child.isValid();
         child = element.iterateChildren())
        text += describe(child);
    return text;
}

// The fixture runs the same test once for each StreamCase.
class XmlStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(XmlStreamTest, RootChildrenOneByOneMatchTheWholeDocument)
{
    const std::string path = scratchPath("stream.xml");
    std::ofstream(path, std::ios::binary) << GetParam().text;
    DOZE::XmlDocument document;
    document.loadFile(path);
    DOZE::XmlElement root = document.getRoot();
    std::vector<std::string> whole;
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren())
        whole.push_back(describe(child));
    std::vector<std::string> streamed;
    // The streaming read must succeed exactly when the whole load succeeds with a valid root, and
    // its child texts are compared only when it succeeds.
    const bool read = DOZE::XmlDocument::forEachRootChild(
        path, [&](DOZE::XmlElement& child) { streamed.push_back(describe(child)); });
    EXPECT_EQ(read, document.isLoadOkay() && root.isValid());
    if (read) {
        EXPECT_EQ(streamed, whole);
    }
    std::vector<DOZE::XmlLazyElement> lazy;
    // The scan returns whether it took the file as plain, and it fills one lazy element for each
    // root child.
    EXPECT_EQ(DOZE::XmlDocument::scanRootChildren(path, lazy), GetParam().plain);
    std::vector<std::string> scanned;
    for (const DOZE::XmlLazyElement& child : lazy) {
        std::string n;
        const int found = child.queryStringAttribute("n", n);
        std::vector<std::string> tagged;
        // The start tags scanned inside a lazy child must list the same names and "n" values as
        // the children that parsing that child produces.
        child.forEachChildTag([&tagged](const DOZE::xmlscan::StartTag& tag) {
            tagged.push_back(std::string(tag.name) + "(" + attributeText(tag, "n") + ")");
        });
        EXPECT_TRUE(child.parse([&](DOZE::XmlElement& parsed) {
            std::vector<std::string> children;
            for (DOZE::XmlElement c = parsed.iterateChildren(); c.isValid();
                 c = parsed.iterateChildren())
                children.push_back(c.getName() + "(" + attributeText(c, "n") + ")");
            EXPECT_EQ(tagged, children) << "the children's start tags, scanned";
            EXPECT_EQ(child.getName(), parsed.getName());
            // A result of 0 means the scanned start tag held "n", and the parsed element must then
            // hold the same value; otherwise it must be missing in both.
            EXPECT_EQ(found == 0 ? n : "(missing)", attributeText(parsed, "n"));
            scanned.push_back(describe(parsed));
        }));
    }
    if (GetParam().plain) {
        EXPECT_TRUE(read);
        EXPECT_EQ(scanned, whole);
    } else {
        // When the scan does not take the file, it must leave the vector empty.
        EXPECT_TRUE(scanned.empty());
    }
    std::remove(path.c_str());
}

// Runs RootChildrenOneByOneMatchTheWholeDocument once for each STREAM_CASES entry.
INSTANTIATE_TEST_SUITE_P(Cases, XmlStreamTest, ::testing::ValuesIn(STREAM_CASES));

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// levels elements nested under a root, closed or (as a hostile server sends them) not.
std::string nested(int levels, bool closed = true)
{
    // nested(2) gives "<r><a><a></a></a></r>", and nested(2, false) gives only "<r><a><a>".
    return "<r>" + repeated("<a>", levels) + (closed ? repeated("</a>", levels) + "</r>" : "");
}

// That many attributes of distinct names.
std::string attributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text;
}

// An element with that many attributes, under a root.
std::string attributed(int count)
{
    return "<r><e" + attributes(count) + "/></r>";
}

// Texts past the bounds are refused whole before TinyXML recurses into them or compares their
// attributes (it crashed on some ten thousand levels, and took seconds on some ten thousand
// attributes), by every reader, quickly; texts within them, or whose nesting and attributes
// TinyXML reads as text, load as before. The check steps through the text as TinyXML does.
struct BoundsCase {
    std::string name;
    std::string text;
    bool refused;
};

std::vector<BoundsCase> boundsCases()
{
    // The root takes one level of MAX_DEPTH, so "under" levels fit beneath it; "deep" has one
    // level more, which passes the bound once it sits inside any element.
    const int under = DOZE::xmlbounds::MAX_DEPTH - 1; // levels that fit under a root
    const int most = DOZE::xmlbounds::MAX_ATTRIBUTES;
    const std::string deep = repeated("<a>", under + 1) + repeated("</a>", under + 1);
    // The levels count only where TinyXML reads them as elements, so the check must follow comment
    // ends at "-->", quoted values and CDATA; the levels after a comment holding '>' still count.
    return {
        {"a plain file", "<r n=\"1\"><a n=\"2\"><b/></a><c/></r>", false},
        {"as deep as the bound", nested(under), false},
        {"a level deeper", nested(under + 1), true},
        {"200,000 levels never closed, as a hostile server sent them", nested(200000, false), true},
        {"the levels in a comment", "<r><!--" + deep + "--></r>", false},
        {"the levels in CDATA", "<r><![CDATA[" + deep + "]]></r>", false},
        {"the levels in a quoted value", "<r v=\"" + deep + "\"/>", false},
        {"many empty elements side by side", "<r>" + repeated("<a/>", 1000) + "</r>", false},
        {"the levels after a comment holding '>'", "<r><!-- > -->" + deep + "</r>", true},
        {"the levels after a processing instruction", "<r><?pi x?>" + deep + "</r>", true},
        {"the levels after a quoted '>' in the root's tag", "<r v=\"a>b\">" + deep + "</r>", true},
        {"the levels in a second top-level element", "<r/><s>" + deep + "</s>", true},
        // UTF-8 (its byte order mark) makes TinyXML take "\xF0xx<" for one character: what
        // looks like a comment's start is text, and the levels after it elements.
        {"the levels after a four-byte lead in UTF-8",
         "\xEF\xBB\xBF<r>\xF0xx<!-- " + deep + " --></r>", true},
        {"the same bytes in a text of no declared encoding", "<r>\xF0xx<!-- " + deep + " --></r>",
         false},
        {"as many attributes as the bound", attributed(most), false},
        {"an attribute more", attributed(most + 1), true},
        {"60,000 attributes", attributed(60000), true},
        {"an attribute more on the root", "<r" + attributes(most + 1) + "/>", true},
        {"the attributes in a comment", "<r><!--" + attributed(most + 1) + "--></r>", false},
    };
}

TEST(XmlDocumentTest, TextsPastTheBoundsAreRefusedQuicklyByEveryReader)
{
    using Clock = ThreadCpuClock;
    const std::string path = scratchPath("bounds.xml");
    for (const BoundsCase& c : boundsCases()) {
        SCOPED_TRACE(c.name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        // Counting the "refused: it " log lines before and after shows how many lines this case
        // added.
        const int logged = debuglogtest::countLines("refused: it ");
        const Clock::time_point start = Clock::now();

        DOZE::XmlDocument fromText;
        fromText.loadString(c.text);
        EXPECT_EQ(fromText.wasRefused(), c.refused);
        EXPECT_EQ(fromText.isLoadOkay(), !c.refused);
        EXPECT_EQ(fromText.getRoot().isValid(), !c.refused);

        DOZE::XmlDocument fromFile;
        fromFile.loadFile(path);
        EXPECT_EQ(fromFile.wasRefused(), c.refused);
        EXPECT_EQ(fromFile.isLoadOkay(), !c.refused);
        EXPECT_EQ(fromFile.getRoot().isValid(), !c.refused);

        EXPECT_EQ(DOZE::XmlDocument::forEachRootChild(path, [](DOZE::XmlElement&) {}), !c.refused);
        std::vector<DOZE::XmlLazyElement> lazy;
        // The light scan may refuse a file for its own reasons; only when it accepts one must the
        // case not be refused and every child parse.
        if (DOZE::XmlDocument::scanRootChildren(path, lazy)) {
            EXPECT_FALSE(c.refused) << "a refused file scanned as plain";
            for (const DOZE::XmlLazyElement& child : lazy)
                EXPECT_TRUE(child.parse([](DOZE::XmlElement&) {}));
        }

        // Half of what TinyXML took on 60,000 attributes (24 s).
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(12));
        // A line for each reader that refused: both loads, and the walk unless it stopped at
        // markup of its own first.
        const int lines = debuglogtest::countLines("refused: it ") - logged;
        if (c.refused)
            EXPECT_GE(lines, 2);
        else
            EXPECT_EQ(lines, 0);
    }
    std::remove(path.c_str());
}

// A large file is mapped from the file cache when the zeros after its end in its last page
// hold the parse padding, else read, as a small file is: files of every length about the end
// of a page, small or large, read alike, with carriage returns (read, and made line feeds) or
// without.
TEST(XmlDocumentTest, FilesOfEveryLengthAboutAPageReadAlike)
{
    const std::string path = scratchPath("page.xml");
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // This is the smallest whole number of pages strictly above MAP_AT_LEAST; with a 4096-byte
    // page and a value of 10000 it is (2 + 1) * 4096 = 12288, so both the small and the large file
    // are tried around a page end.
    const std::size_t largePage = (DOZE::XmlFileText::MAP_AT_LEAST / page + 1) * page;
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (std::size_t size : pageEnds({page, largePage})) {
            const std::string start = std::string("<r>") + lineEnd + "<a v=\"";
            const std::string end = std::string("\"/>") + lineEnd + "</r>";
            // The value fills the rest so the file is exactly "size" bytes long; with "\n" the
            // start is 10 bytes and the end 8, so size 4088 gives 4070 'x's (4068 with "\r\n").
            const std::string value(size - start.size() - end.size(), 'x');
            std::ofstream(path, std::ios::binary | std::ios::trunc) << start << value << end;
            SCOPED_TRACE(std::to_string(size) + (lineEnd[0] == '\r' ? " bytes, CRLF" : " bytes"));
            DOZE::XmlDocument document;
            document.loadFile(path);
            ASSERT_TRUE(document.isLoadOkay());
            DOZE::XmlElement root = document.getRoot();
            // The value holds no line ends, so it must read back unchanged, whether the file was
            // mapped or read.
            EXPECT_EQ(attributeText(root.iterateChildren("a"), "v"), value);
            std::vector<DOZE::XmlLazyElement> children;
            ASSERT_TRUE(DOZE::XmlDocument::scanRootChildren(path, children));
            ASSERT_EQ(children.size(), 1u);
            EXPECT_EQ(attributeText(children[0].getStartTag(), "v"), value);
        }
    }
    std::remove(path.c_str());
}

// In a UTF-8 document TinyXML steps over a whole character at once and once read past the
// end of a text that stopped inside one (found by the XML fuzzer).
TEST(XmlDocumentTest, TextEndingInsideACharacterStaysInItsBuffer)
{
    const std::string declaration = "<?xml version=\"1.0\"?>";
    // Three texts cut inside a character: in an attribute value, in text content and in a tag
    // name, each after a declaration.
    for (const char* cut : {"<root attribute=\"abcdefghijklmnop\xF0", "<root>abcdefghijklmnopqrstuv\xE4",
                            "<root><abcdefghijklmnopqrstuv\xE4"}) {
        const std::string text = declaration + cut;
        DOZE::XmlDocument document;
        document.loadString(text);
        // From a string the cut text is expected to load, while the same bytes from a file must
        // fail with no root.
        EXPECT_TRUE(document.isLoadOkay());
        const std::string path = scratchPath("cut.xml");
        std::ofstream(path, std::ios::binary) << text;
        document.loadFile(path);
        EXPECT_FALSE(document.isLoadOkay()) << cut;
        EXPECT_FALSE(document.getRoot().isValid()) << cut;
        std::remove(path.c_str());
    }
}

TEST(XmlDocumentTest, FilesGetLineFeeds)
{
    const std::string path = scratchPath("crlf.xml");
    std::ofstream(path, std::ios::binary) << "<r a=\"one\r\ntwo\rthree\"/>\r\n";
    DOZE::XmlDocument document;
    document.loadFile(path);
    ASSERT_TRUE(document.isLoadOkay());
    // In a file, both "\r\n" and a lone "\r" become "\n", even inside an attribute value.
    EXPECT_EQ(attributeText(document.getRoot("r"), "a"), "one\ntwo\nthree");
    std::remove(path.c_str());
}

TEST(XmlDocumentTest, SavingIntoAMissingFolderFails)
{
    DOZE::XmlElement root("r");
    DOZE::XmlDocument document;
    document.setRoot(root);
    // Saving must return false when the target's folder does not exist.
    EXPECT_FALSE(document.saveFile(scratchPath("no/such/folder.xml")));
}

// A number text must not follow the user's locale: a comma-decimal locale would write
// 0,500000 and read "0.5" as 0.
TEST(XmlElementTest, NumbersIgnoreTheUserLocale)
{
    const std::string localeFolder = scratchPath("locales");
    std::filesystem::create_directories(localeFolder);
    // The comma-decimal locale is built in a scratch folder, and LOCPATH makes setlocale look
    // there; the test is skipped if either step fails.
    const std::string command = "localedef -i de_DE -f UTF-8 " + localeFolder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build a comma-decimal locale here";
    }
    setenv("LOCPATH", localeFolder.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "the comma-decimal locale does not load";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // This probe confirms the C library now really writes a comma, so the checks below test the
    // locale and are not passing by default.
    ASSERT_STREQ(probe, "0,5");

    DOZE::XmlElement element("e");
    element.setDoubleAttribute("d", 0.5);
    element.setFloatAttribute("f", 1.5f);
    element.setAttribute("t", std::string("2.25"));
    double d = 0.0;
    float f = 0.0f;
    double t = 0.0;
    EXPECT_EQ(attributeText(element, "d"), "0.500000");
    EXPECT_EQ(attributeText(element, "f"), "1.500000");
    EXPECT_EQ(element.queryDoubleAttribute("t", t), 0);
    EXPECT_EQ(t, 2.25);
    EXPECT_EQ(element.queryFloatAttribute("f", f), 0);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(element.queryDoubleAttribute("d", d), 0);
    EXPECT_EQ(d, 0.5);

    // The "C" locale is restored so that later tests format numbers as usual.
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(localeFolder);
}

} // namespace
