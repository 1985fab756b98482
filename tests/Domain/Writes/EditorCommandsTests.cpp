/*
 * Checks how an editor command line is reduced to its program, and whether that program counts as
 * one that needs a terminal, using tables of literal commands.
 */
#include "Domain/Writes/EditorCommands.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

// A closed pair of either quote keeps the blanks inside the program. Without a closing quote the
// text is cut at the first blank and the quote stays, so "unclosed -x yields "unclosed.
TEST(EditorCommandsTest, TakesTheProgramOfACommand)
{
    const struct {
        const char16_t* command;
        const char16_t* program;
    } cases[] = {
        { u"\"C:/Program Files/Vim/vim.exe\" -f", u"C:/Program Files/Vim/vim.exe" },
        { u"'/opt/My Editor/edit' --wait", u"/opt/My Editor/edit" },
        { u"\"unclosed -x", u"\"unclosed" },
        { u"code --wait", u"code" },
        { u"nano", u"nano" },
        { u"\"\"", u"" },
        { u"", u"" },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(EditorCommands::program(entry.command), QString::fromUtf16(entry.program))
            << QString::fromUtf16(entry.command).toStdString();
    }
}

// Folder, quotes, outer blanks and letter case do not hide an editor, so C:\Tools\Emacs.EXE -nw
// counts. A name that merely contains one, such as gvim or vimx, does not.
TEST(EditorCommandsTest, FindsEditorsThatNeedATerminal)
{
    const struct {
        const char16_t* command;
        bool terminal;
    } cases[] = {
        { u"\"C:/Program Files/Vim/vim.exe\" -f", true },
        { u"nano", true },
        { u"  VIM  ", true },
        { u"/usr/bin/vim.basic", true },
        { u"C:\\Tools\\Emacs.EXE -nw", true },
        { u"'/usr/local/bin/nvim'", true },
        { u"less", true },
        { u"code --wait", false },
        { u"gvim -f", false },
        { u"vimx", false },
        { u"", false },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(EditorCommands::needsTerminal(entry.command), entry.terminal)
            << QString::fromUtf16(entry.command).toStdString();
    }
    EXPECT_EQ(EditorCommands::terminalEditors().size(), 8);
}
