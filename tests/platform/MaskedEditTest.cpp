/*
 * Checks that MaskedEdit turns a mask into a Qt input mask ending in ';' and its blank character.
 * A masked box reads back through Text() with its prompts and through ClipText() with only the
 * typed characters. Under a display format, the widget's shown text is formatted while Text()
 * keeps what was typed. formatValue renders numbers, dates and times by a format string, and gives
 * back anything it cannot read as typed.
 */
#include <gtest/gtest.h>

#include "platform/MaskedEdit.h"

namespace {

TEST(MaskedEditTest, OriginalMasksBecomeQtMasks)
{
    // Each '#' becomes '9' and literals stay, so "##:##" with '_' gives "99:99;_".
    EXPECT_EQ(MaskedEdit::qtInputMask("##.##.####", '_'), "99.99.9999;_");
    EXPECT_EQ(MaskedEdit::qtInputMask("#####", '_'), "99999;_");
    EXPECT_EQ(MaskedEdit::qtInputMask("##:##", '_'), "99:99;_");
    // '&' becomes 'X' and '9' becomes '0', while '>' and the escaped "\#" pass through unchanged.
    EXPECT_EQ(MaskedEdit::qtInputMask(">&&-9\\#", ' '), ">XX-0\\#; ");
    // An empty mask gives an empty Qt mask, with no blank suffix.
    EXPECT_EQ(MaskedEdit::qtInputMask("", '_'), "");
}

TEST(MaskedEditTest, DateBoxReadsWithPromptsOrWithout)
{
    MaskedEdit e;
    e.setMask("##.##.####");
    e.setFormat("dd.MM.yyyy");
    EXPECT_EQ(e.Text(), "__.__.____");
    // With every position blank, ClipText() is empty: the prompts and the literal dots are both
    // dropped.
    EXPECT_EQ(e.ClipText(), "");
    e.setText("01.02.2024");
    EXPECT_EQ(e.Text(), "01.02.2024");
    EXPECT_EQ(e.ClipText(), "01022024");
    e.setText("__.__.____");
    EXPECT_EQ(e.Text(), "__.__.____");
    e.setText("05.__.____");
    EXPECT_EQ(e.Text(), "05.__.____");
    EXPECT_EQ(e.ClipText(), "05");
}

TEST(MaskedEditTest, DisplayFormatShowsWhileUnfocusedAndTextStaysAsTyped)
{
    MaskedEdit e;
    e.setFormat("######0.00");
    QStringList changes;
    // Records Text() at each textChanged, so the list shows which changes reach listeners.
    QObject::connect(&e, &QLineEdit::textChanged, [&] { changes << e.Text(); });
    e.setText("12.5");
    EXPECT_EQ(e.text(), "12.50");  // shown
    EXPECT_EQ(e.Text(), "12.5");   // read
    EXPECT_EQ(changes, QStringList{"12.5"});  // one change, none for the display
    e.setText("abc");
    EXPECT_EQ(e.text(), "abc");
    EXPECT_EQ(e.FormattedText(), "abc");
}

TEST(MaskedEditTest, FormatValueFollowsTheOriginalFormat)
{
    // "0" under "#,##" shows nothing, groups are split by an apostrophe, and "dd.mm.yyyy" does not
    // parse "31.02.2024".
    struct Case { const char* text; const char* format; const char* shown; } cases[] = {
        {"12.5", "#0.00", "12.50"},
        {"-3", "#0.00", "-3.00"},
        {"0.125", "#0.00", "0.13"},      // halves away from zero
        {"2.5", "#0", "3"},
        {"12.5", "#,##", "13"},
        {"0", "#,##", ""},
        {"1234567", "#,##", "1'234'567"},
        {"7", "##0", "7"},
        {"1.5", "####.#0", "1.50"},
        {"", "#0.00", ""},
        {"x12", "#0", "x12"},
        {"1.2.2024", "dd.MM.yyyy", "01.02.2024"},
        {"8:5", "hh:mm", "08:05"},
        {"31.02.2024", "dd.mm.yyyy", "31.02.2024"},  // not a date: as typed
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskedEdit::formatValue(c.text, c.format), c.shown) << c.text << " " << c.format;
}

}  // namespace
