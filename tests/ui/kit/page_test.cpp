#include <QElapsedTimer>

#include "tests/ui/kit/kit_fixture.h"
#include "ui/kit/page_bounds.h"
#include "ui/kit/web_view.h"

namespace pg::test {
namespace {

QString nested(const QString& opening, const QString& closing, int depth, const QString& inside = "word") {
    return opening.repeated(depth) + inside + closing.repeated(depth);
}

// Pages that would hold the window for minutes, or overflow the layout's stack, are shown cut to what the view lays
// out quickly, and say that they were cut. How long each takes is recorded, not asserted: times belong to the bench.
TEST_F(Kit, AHostilePageIsShownCut) {
    const struct {
        const char* name;
        QString html;
    } cases[] = {
        {"nested blocks", nested("<div>", "</div>", 200'000)},
        {"nested words", nested("<b><i><u>", "</u></i></b>", 2'000'000)},
        {"nested tables", nested("<table><tr><td>", "</td></tr></table>", 5'000)},
        {"nested lists", nested("<ul><li>", "</li></ul>", 20'000)},
        {"long text", QString("a word ").repeated(3'000'000)},
        {"many elements", QString("<b>bold</b> ").repeated(500'000)},
        {"many tables", QString("<table><tr><td>a</td><td>b</td></tr></table>").repeated(100'000)},
        {"wide table", "<table><tr>" + QString("<td>cell</td>").repeated(100'000) + "</tr></table>"},
        {"many rows", "<table>" + QString("<tr><td>row</td></tr>").repeated(100'000) + "</table>"},
        {"a long run of letters", QString("a").repeated(199'000)},
        {"a run of letters through inline elements",
         "<p><b>" + QString("a").repeated(60'000) + "</b><i>" + QString("a").repeated(60'000) + "</i></p>"},
    };
    auto* view = new VXWebView;
    push("Entry", view);
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        view->showPage(c.html);
        view->grab();
        const qint64 took = clock.elapsed();
        RecordProperty(std::string(c.name) + " milliseconds", static_cast<int>(took));
        EXPECT_TRUE(view->toPlainText().endsWith("the rest of it is left out.")) << c.name;
    }
    view->showPage("<p>A short entry</p>");
    EXPECT_EQ(view->toPlainText(), "A short entry");
}

TEST(PageBounds, LeavesOutWhatIsTooDeepOrTooMuch) {
    const PageBounds small{.longest = 60, .mostElements = 6, .deepest = 3, .deepestTables = 2};
    const struct {
        QString html;
        QString bounded;
        bool isCut;
    } cases[] = {
        // What keeps within the bounds stays as it is, whatever state its markup is in.
        {"<p>a<br>b</p><!-- x --><p>c", "<p>a<br>b</p><!-- x --><p>c", false},
        {"<ul><li>a<li>b<li>c</ul></p>", "<ul><li>a<li>b<li>c</ul></p>", false},
        {"a < b, <i title='>'>c</i>", "a < b, <i title='>'>c</i>", false},
        // Too deep: the element is left out, its text and what follows kept.
        {"<i><b><u><s>x</s>y</u></b></i>z", "<i><b><u>xy</u></b></i>z", true},
        {"<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>", "<table><tr><td>x</td></tr></table>",
         true},
        {"<i><b><u><s><a href=x>x</a><br></s>y</u></b></i>", "<i><b><u>xy</u></b></i>", true},
        {"<i><b><u><ul><li>x<li>y</u>z</b>", "<i><b><u>xy</u>z</b>", true},
        // Too many or too long: the page ends there, with its elements closed.
        {"<b>1</b><b>2</b><b>3</b><b>4</b><b>5</b><b>6</b><b>7</b>", "<b>1</b><b>2</b><b>3</b><b>4</b><b>5</b><b>6</b>",
         true},
        {"<p><b>" + QString(80, 'x'), "<p><b>" + QString(54, 'x') + "</b></p>", true},
        {"<p>" + QString(54, 'x') + "&amp;amp;", "<p>" + QString(54, 'x') + "</p>", true},
        {"<p>" + QString(56, 'x') + "😀", "<p>" + QString(56, 'x') + "</p>", true},
    };
    for (const auto& c : cases) {
        const BoundedPage page = boundedPage(c.html, small);
        EXPECT_EQ(page.html, c.bounded) << qPrintable(c.html);
        EXPECT_EQ(page.isCut, c.isCut) << qPrintable(c.html);
    }
    // A run of letters too long ends the page where it grows past the longest, within a pair of surrogates never;
    // what a line may break at ends a run.
    const PageBounds runs{.longestRun = 5};
    const struct {
        QString html;
        QString bounded;
    } runCases[] = {
        {"<p>abcdefg hij</p>", "<p>abcde</p>"},
        {"ab<b>cd</b><i>efg</i>", "ab<b>cd</b><i>e</i>"},
        {"<p>abcd</p><p>efgh</p>abcd<br>efgh<li>abcd", "<p>abcd</p><p>efgh</p>abcd<br>efgh<li>abcd"},
        {"abcd efgh-ijkl,mnop", "abcd efgh-ijkl,mnop"},
        {"水水水水水水水水", "水水水水水水水水"},
        {"𝐀𝐀𝐀𝐀𝐀𝐀", "𝐀𝐀𝐀𝐀𝐀"},
    };
    for (const auto& c : runCases) {
        const BoundedPage page = boundedPage(c.html, runs);
        EXPECT_EQ(page.html, c.bounded) << qPrintable(c.html);
        EXPECT_EQ(page.isCut, c.bounded != c.html) << qPrintable(c.html);
    }
    const QString tables = nested("<table><tr><td>", "</td></tr></table>", 3);
    EXPECT_EQ(boundedPage(tables, {.deepestTables = 2}).html.count("<table>"), 2);
    EXPECT_EQ(boundedPage(tables, {.deepestTables = 2}).html.count("</table>"), 2);
    // Reading ends as well, where much is read for little that is kept.
    const BoundedPage skimmed = boundedPage(nested("<i>", "</i>", 100), {.deepest = 1, .mostRead = 30});
    EXPECT_EQ(skimmed.html, "<i></i>");
    EXPECT_TRUE(skimmed.isCut);
}

}  // namespace
}  // namespace pg::test
