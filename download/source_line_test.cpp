/*
 * Checks parse_source_line from the outside: one well-formed line field by field, a table of odd
 * lines by the elements that survive, and the cap on their number. The table compares only the ids
 * that ids_of takes from each result, so its cases say nothing of the url, user or order that a
 * refused line still carries.
 */
#include "download/source_line.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using drovane::parse_source_line;
using Ids = std::vector<std::pair<std::string, std::string>>;

Ids ids_of(const drovane::SourceLine& line) {
    Ids ids;
    for (const auto& element : line.elements)
        ids.emplace_back(element.packageid, element.itemid);
    return ids;
}

TEST(SourceLine, SplitsAddressUserOrderAndElements) {
    const auto line = parse_source_line("u{A}{7}{p1:i1:|p2:i2:}");
    EXPECT_EQ(line.url, "u");
    EXPECT_EQ(line.userid, "A");
    EXPECT_EQ(line.orderid, "7");
    EXPECT_EQ(ids_of(line), (Ids{{"p1", "i1"}, {"p2", "i2"}}));
    for (const auto& element : line.elements) {
        EXPECT_EQ(element.itemname, "...");
        EXPECT_EQ(element.orderid, "7");
    }
}

TEST(SourceLine, KeepsOnlyUsableElements) {
    using namespace std::string_literals;
    // The lines are std::string, not C strings, so that one case can hold a NUL inside an item id
    // without ending there.
    const struct {
        std::string line;
        Ids ids;
    } cases[] = {
        {"u{A}{7}{p1:i1|p2:i2:x:y}", {{"p2", "i2"}}},
        {"u{A}{7}{}", {}},
        {"u{A}{7}", {}},
        {"u{A}{7}{|}", {}},
        {"u{A}7}{p:i:}", {}},
        {"u{A}{7}{p:i:}\r\n{q:j:}", {{"p", "i"}}},
        {"u{A}{7}{:i:}", {{"", "i"}}},
        // The user and the order id are shown in the download list's columns.
        {"u{A}{7\t8}{p:i:}", {}},
        {"u{A}{7\x7f}{p:i:}", {}},
        {"u{A\r}{7}{p:i:}", {}},
        // Ids become file names: nothing that leaves the folder or hides in it.
        {"u{A}{7}{p::|p:.:|p:..:|p:.i:|p:a/b:|p:a\\b:|..:i:|p/q:i:|p:c"s + '\0' +
             "d:|p:e\x01:|ok:i9:}",
         {{"ok", "i9"}}},
        // Its package-name file would be the queue file.
        {"u{A}{7}{p:Downloading:|p:DOWNLOADING:|p:Downloading.txt:|p:Downloadin:}",
         {{"p", "Downloading.txt"}, {"p", "Downloadin"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids_of(parse_source_line(c.line)), c.ids) << c.line;
}

TEST(SourceLine, HoldsAtMostAHundredElements) {
    std::string elements;
    // Items i0 to i100, each followed by a bar. The parser stops once it holds 100, so i99 is the
    // last kept and i100 is never looked at.
    for (int i = 0; i < 101; ++i)
        elements += "p:i" + std::to_string(i) + ":|";
    const auto line = parse_source_line("u{A}{7}{" + elements + "}");
    ASSERT_EQ(line.elements.size(), 100u);
    EXPECT_EQ(line.elements.back().itemid, "i99");
}

} // namespace
