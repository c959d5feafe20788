/*
 * Turns the command tables into three texts, each returned as one string: two roff pages and a
 * bash script. Nothing here touches the disk; the caller writes the results. Wording from the
 * tables goes through Roff on its way into a page, while lines that carry roff requests or font
 * changes are written raw with their escapes already in place, so a text must take one route or
 * the other. The two page builders share the title line and the font folder section. In the
 * completion script the placeholder of an option's argument decides what its value completes to.
 */
#include "manual_page.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

#include "font/ascii_font.h"
#include "font/font_catalogue.h"
#include "font/font_folders.h"
#include "tavelin_version.h"

namespace tavelin::cli {

namespace {

// Text for a roff line: backslashes and minus signs escaped (so options can be copied from the page),
// a leading dot or quote kept from reading as a request.
std::string Roff(std::string_view text) {
    // Works byte by byte, which is right for UTF-8 too: the bytes of a multi-byte character are
    // never a backslash or a minus sign.
    std::string out;
    // Only the first character of the whole text is guarded, so pass one output line at a time.
    // ".nf" becomes "\&.nf", where \& prints nothing but keeps the dot from opening a request.
    if (!text.empty() && (text.front() == '.' || text.front() == '\''))
        out += "\\&";
    for (const char ch : text) {
        if (ch == '\\')
            out += "\\e";
        else if (ch == '-')
            out += "\\-";
        else
            out += ch;
    }
    return out;
}

// The empty argument after the section number is the date, so the page stays the same from one
// day's build to the next.
std::string Header(std::string_view name) {
    std::string upper(name);
    // The cast matters: std::toupper is undefined for the negative values a plain char can hold.
    for (char &ch : upper)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return ".TH " + upper + " 1 \"\" \"Tavelin " + kVersion + "\" \"Tavelin\"\n";
}

// An indented block of lines kept as written.
void Verbatim(std::ostream &out, std::span<const std::string_view> lines) {
    // .nf stops roff from joining lines and .RS indents them; both must be undone by the .fi and
    // .RE below, or the rest of the page would keep this layout.
    out << ".PP\n.RS\n.nf\n";
    // Each line is escaped by itself, so one that begins with a dot is still printed as text.
    for (const std::string_view line : lines)
        out << Roff(line) << '\n';
    out << ".fi\n.RE\n";
}

// Gives "a, b and the ASCII companions c, d". The first loop tells its first name by the list
// being empty; the second has to count, because the list is no longer empty by then.
std::string FontFileNames() {
    std::string names;
    for (const FontEntry &entry : kFontCatalogue)
        names += std::string(names.empty() ? "" : ", ") + std::string(entry.fileName);
    names += " and the ASCII companions ";
    for (std::size_t k = 0; k < kAsciiCatalogue.size(); ++k)
        names += std::string(k == 0 ? "" : ", ") + std::string(kAsciiCatalogue[k].fileName);
    return names;
}

// The closing .PP ends the numbered items, so that the sentence each page builder writes next
// starts at the normal margin instead of inside item 2. The title goes into .SH unescaped and
// unquoted.
void FontFilesSection(std::ostream &out, std::string_view title, std::string_view program) {
    out << ".SH " << title << "\n"
        << Roff("The font files " + FontFileNames() + " are looked for in these folders, in order:") << '\n'
        << ".IP 1. 4\n"
        << Roff("the folder of the " + std::string(program) +
                " program itself, so that font files of one's own can be dropped beside it;")
        << "\n.IP 2. 4\n"
        << Roff(std::string(kInstalledFontFolder) + " relative to that folder, where the package installs them (" +
                "/usr/share/tavelin/fonts for /usr/bin).")
        << "\n.PP\n";
}

} // namespace

// Goes through the commands twice: once for a section on each, and again near the end to gather
// their examples into one block.
std::string CliManualPage(std::span<const Command> commands) {
    std::ostringstream out;
    out << Header("tavelin-cli") << ".SH NAME\n"
        << Roff("tavelin-cli - dot-matrix glyphs of Chinese characters for LCD firmware, from the command line")
        << "\n.SH SYNOPSIS\n.B tavelin\\-cli\n.I COMMAND\n[\\fIOPTIONS\\fR] ...\n.br\n"
        << ".B tavelin\\-cli\n.I COMMAND\n.B \\-\\-help\n.br\n.B tavelin\\-cli \\-\\-help\n.br\n"
        << ".B tavelin\\-cli \\-\\-version\n"
        << ".SH DESCRIPTION\n"
        << Roff("tavelin-cli is the batch face of Tavelin (see tavelin(1)): it looks up the GB2312 dot-matrix glyphs "
                "of Chinese characters in the font files and writes them as the window would, for scripts and "
                "firmware builds. Each command is described below; \"tavelin-cli COMMAND --help\" prints the same.")
        << "\n.PP\n"
        << Roff("An option's value follows it as the next argument or after an equals sign (--font=3). \"--\" ends "
                "the options; a lone \"-\" is an argument.")
        << "\n.SH COMMANDS\n";
    for (const Command &command : commands) {
        const CommandSpec &spec = command.spec;
        // Cuts the 7 characters of "usage: " off without checking them, so a change to the prefix
        // that UsageLine writes must be repeated here. The quotes make the whole usage line a
        // single argument of .SS.
        out << ".SS \"" << Roff(UsageLine(spec).substr(std::string_view("usage: ").size())) << "\"\n"
            << Roff(spec.summary) << '\n';
        // .TP takes the next line as the item's tag and what follows as its text, so name and
        // argument must stay on one line. There \fI sets the argument in italics and \fR goes back
        // to roman.
        for (const OptionSpec &option : spec.options) {
            out << ".TP\n.B " << Roff(option.name);
            if (!option.argument.empty())
                out << " \\fI" << Roff(option.argument) << "\\fR";
            // The tables give a meaning without a full stop; it is added after the optional
            // default. For --pixel-size this gives "size the font is drawn at, 4 to 256 pixels
            // (default: the cell size)."
            out << '\n' << Roff(option.meaning);
            if (!option.defaultValue.empty())
                out << " (default: " << Roff(option.defaultValue) << ')';
            out << ".\n";
            if (!option.example.empty())
                out << ".br\nExample: \\fB" << Roff(option.example) << "\\fR\n";
        }
        // Written here for each command and not read from its options; a table that listed --help
        // itself would show it twice, here and in the completion.
        out << ".TP\n.BR \\-h \", \" \\-\\-help\nshow the command's help.\n";
        if (!spec.examples.empty()) {
            out << ".PP\nExamples:\n";
            Verbatim(out, spec.examples);
        }
    }
    out << ".SH OPTIONS\n"
        << ".TP\n.BR \\-h \", \" \\-\\-help\nlist the commands.\n"
        << ".TP\n.B \\-\\-version\nprint the version of tavelin\\-cli.\n";
    FontFilesSection(out, "FILES", "tavelin-cli");
    out << Roff("--font-dir DIR replaces both: the font files are then read from DIR alone. When a font file is "
                "missing, tavelin-cli names every folder it searched on standard error.")
        << "\n.SH \"EXIT STATUS\"\n";
    for (const ExitStatusSpec &exit : ExitStatuses())
        out << ".TP\n.B " << exit.status << '\n' << Roff(exit.meaning) << ".\n";
    out << ".SH EXAMPLES\n";
    // Holds views only, so the text of the command tables must stay alive until Verbatim has run.
    std::vector<std::string_view> examples;
    for (const Command &command : commands)
        examples.insert(examples.end(), command.spec.examples.begin(), command.spec.examples.end());
    Verbatim(out, examples);
    out << ".SH \"SEE ALSO\"\n.BR tavelin (1)\n";
    return out.str();
}

// Unlike the other page this one is not made from the command tables, so its description has to be
// kept up to date by hand.
std::string ProgramManualPage() {
    std::ostringstream out;
    out << Header("tavelin") << ".SH NAME\n"
        << Roff("tavelin - Tavelin 汉字点阵工具, the dot-matrix glyph tool for Chinese characters on LCDs")
        << "\n.SH SYNOPSIS\n.B tavelin\n.SH DESCRIPTION\n"
        << Roff("Tavelin finds the dot-matrix glyphs of Chinese characters (GB2312) for programs that draw text on "
                "dot-matrix LCDs. Type characters and press Enter: each one's glyph is added to the glyph list, "
                "shown as a picture and as data in five arrangements (byte orders), as assembler or C, ready to be "
                "pasted into firmware or exported to a text file. Fonts of 12x12, 16x16 and 24x24 pixels are "
                "offered; 12x12 glyphs are placed in 16x16 cells by a scheme the user designs. The program's own "
                "help (帮助) describes every window.")
        << "\n.PP\nThe program takes no options.\n";
    FontFilesSection(out, "FILES", "tavelin");
    out << Roff("When the chosen font file is in neither, the window says so when a character is looked up.")
        << "\n.SH \"SEE ALSO\"\n.BR tavelin\\-cli (1)\n";
    return out.str();
}

namespace {

// The bash words that complete an option's value: a folder, a file, a few literal words, or nothing.
std::string ValueCompletion(std::string_view argument) {
    // DIR is tested before FILE, so a placeholder with both would complete folders. The result is
    // empty or starts with "compgen", and BashCompletion looks at that start to recognise files
    // and folders.
    if (argument.find("DIR") != std::string_view::npos)
        return "compgen -d -- \"$cur\"";
    if (argument.find("FILE") != std::string_view::npos)
        return "compgen -f -- \"$cur\"";
    std::string words;
    // Matches a whole word of capitals and commas, which stands for something the user makes up,
    // such as NAME or N. A word with a small letter or a digit in it, such as column24, is taken
    // literally and offered.
    static const std::regex placeholder("[A-Z,]+");
    std::size_t start = 0;
    // Splits at the bars. For "png|pbm" the pieces are 0 to 3 and 4 to 7; then start is 8, past
    // the size of 7, and the loop ends. The min turns a failed find into the end of the text, so
    // the last piece is handled like the others.
    while (start <= argument.size()) {
        const std::size_t bar = std::min(argument.find('|', start), argument.size());
        const std::string word(argument.substr(start, bar - start));
        if (!word.empty() && !std::regex_match(word, placeholder))
            words += (words.empty() ? "" : " ") + word;
        start = bar + 1;
    }
    // "NAME|N" leaves no words and gives an empty result. The words stand between single quotes in
    // the script, so a literal value in the tables must not contain one.
    return words.empty() ? "" : "compgen -W '" + words + "' -- \"$cur\"";
}

} // namespace

// The script first completes the command name; after that the command's branch sets its option
// list and, if the previous word is an option with a value, completes that value and returns.
// Otherwise control reaches the end, where the options are offered.
std::string BashCompletion(std::span<const Command> commands) {
    std::ostringstream out;
    out << "# bash completion for tavelin-cli " << kVersion << ", made from its command tables. -*- shell-script -*-\n"
        << "_tavelin_cli() {\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        << "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        << "        mapfile -t COMPREPLY < <(compgen -W '";
    for (const Command &command : commands)
        out << command.spec.name << ' ';
    out << "--help --version' -- \"$cur\")\n"
        << "        return\n"
        << "    fi\n"
        << "    local options=\n"
        << "    case \"${COMP_WORDS[1]}\" in\n";
    for (const Command &command : commands) {
        out << "    " << command.spec.name << ")\n"
            << "        options='";
        for (const OptionSpec &option : command.spec.options)
            out << option.name << ' ';
        out << "--help'\n"
            << "        case \"$prev\" in\n";
        for (const OptionSpec &option : command.spec.options) {
            // An option without an argument gets no branch, so the word after it is completed as
            // if the option were not there.
            if (option.argument.empty())
                continue;
            const std::string values = ValueCompletion(option.argument);
            out << "        " << option.name << ")\n";
            // Makes bash treat the results as file names, with a slash after folders and special
            // characters quoted.
            if (values.starts_with("compgen -f") || values.starts_with("compgen -d"))
                out << "            compopt -o filenames 2>/dev/null\n";
            // For a free value such as a number the reply is emptied and the function returns, so
            // that option names are not offered in its place.
            out << "            " << (values.empty() ? "COMPREPLY=()" : "mapfile -t COMPREPLY < <(" + values + ")")
                << '\n'
                << "            return\n"
                << "            ;;\n";
        }
        out << "        esac\n"
            << "        ;;\n";
    }
    // Must come after the commands' branches, since case takes the first pattern that matches. An
    // unknown command completes to nothing. The option list is offered only for an empty word or
    // one that begins with a minus sign.
    out << "    *) return ;;\n"
        << "    esac\n"
        << "    if [[ $cur == -* || -z $cur ]]; then\n"
        << "        mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
        << "    fi\n"
        << "}\n"
        << "complete -F _tavelin_cli tavelin-cli\n";
    return out.str();
}

} // namespace tavelin::cli
