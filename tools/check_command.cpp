// tavelin-cli check: whether a firmware's strings (gettext translations, JSON tables, C/C++ literals) have
// every character in the font and fit their box on the display, before the device shows them.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>

#include "batch_find.h"
#include "commands.h"
#include "display/box_limits.h"
#include "display/overflow_picture.h"
#include "display/text_fit.h"
#include "io/atomic_file.h"
#include "text/json_strings.h"
#include "text/po_strings.h"
#include "text/source_scanner.h"
#include "text/utf8.h"
#include "text_input.h"

namespace tavelin::cli {

namespace {
// Measures the strings of the given files against a font and a pixel box, and reports what does
// not fit. RunCheck settles the options, box limits, font and picture folder first, so a mistake
// there ends the run before a string is read. ReadStrings then turns each file into keyed strings
// by its kind, TextMeasure lays each one out, and the findings gather as Problem records in the
// order they were met. Nothing reaches standard output until all files are done; the list is then
// printed as text or JSON, and the exit status tells bad input, problems or success.
constexpr OptionSpec kOptions[] = {
    kFontDirOption,
    kFontOption,
    {"--box", "WxH", "the box every string must fit, in display pixels: lines × line height ≤ H, each line ≤ W",
     "none: only missing characters are checked", "--box 128x16"},
    {"--limits", "FILE",
     "a JSON object of boxes by key or key pattern (* any run, ? one character), over --box; the most specific "
     "wins",
     "", "--limits limits.json"},
    {"--wrap", "", "wrap each string at the box's width as the display does (between hanzi, after spaces)", "",
     "--wrap"},
    {"--format", "text|json", "text: one line a problem, file:line: key: problem; json: one object for CI tools",
     "text", "--format json"},
    {"--render", "DIR", "write a PNG of each string that does not fit, drawn in its box, the overflow in red", "",
     "--render overflow"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli check --font 0 --box 128x16 po/zh_CN.po src/menu.c",
    "tavelin-cli check --box 128x32 --wrap --limits limits.json strings.json",
    "tavelin-cli check --format json --box 128x16 --render overflow po/zh_CN.po",
};

enum class FileKind { Po, Json, Source };

// Goes by the extension alone, in lower case, so MENU.PO reads as gettext. Whatever is not .po,
// .pot or .json, a name without an extension included, is scanned as C/C++ source.
FileKind KindOf(const std::filesystem::path &path) {
    std::string extension = path.extension().string();
    for (char &c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".po" || extension == ".pot" ? FileKind::Po
           : extension == ".json"                    ? FileKind::Json
                                                     : FileKind::Source;
}

// The strings of one file; false, with the reason, when it cannot be read or is malformed.
bool ReadStrings(const std::string &file, std::vector<KeyedString> &strings, std::string &error) {
    const auto bytes = ReadInputFile(file, kTextLimit, error);
    if (!bytes)
        return false;
    bool ok = false;
    switch (KindOf(file)) {
    case FileKind::Po:
        ok = ReadPoStrings(*bytes, strings, error);
        break;
    case FileKind::Json:
        ok = ReadJsonStrings(*bytes, strings, error);
        break;
    case FileKind::Source:
        return ScanSourceStrings(*bytes, file, strings, error); // its reasons name the file already
    }
    if (!ok)
        error = file + ":" + error.substr(error.starts_with("line ") ? 5 : 0);
    return ok;
}

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    // The control character test compares as unsigned: where char is signed, a byte of a UTF-8
    // sequence is negative and would be escaped too.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// One finding about one string; a string can have several, one for each missing character and one
// for each direction it overflows. The JSON output escapes file, key and message but prints kind
// and extra as they are, so text put in those two must be valid JSON already.
struct Problem {
    std::string file;
    int line = 0;
    std::string key;
    std::string kind; // too-wide, too-tall, missing
    std::string message;
    std::string extra; // further JSON members, each ",\"name\":value"
};

// A file name for the picture of a string, unique within the run.
std::filesystem::path PictureName(const std::filesystem::path &folder, const std::string &file, int line,
                                  std::set<std::string> &taken) {
    // Only the file's last path component goes in, so a/menu.c and b/menu.c, or two strings on one
    // line, can ask for the same name. The first gets menu.c-12.png, the next menu.c-12-2.png. The
    // set knows this run's names, not the pictures already in the folder.
    std::string base = std::filesystem::path(file).filename().string() + "-" + std::to_string(line);
    std::string name = base + ".png";
    for (int n = 2; taken.contains(name); ++n)
        name = base + "-" + std::to_string(n) + ".png";
    taken.insert(name);
    return folder / name;
}

} // namespace

const CommandSpec kCheckCommand{
    "check",
    "Checks a firmware's strings against its display: every character in the font, and each string inside its "
    "box (--box, or per key from --limits), read from gettext .po files (each msgstr, keyed by its msgid, "
    "CONTEXT|MSGID with a msgctxt), JSON files (each string "
    "value, keyed by its path) and C/C++ sources (each string literal, keyed by file:line). Exits with 2 when "
    "some string does not fit.",
    "[OPTIONS] FILE...", kOptions, kExamples};

int RunCheck(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kCheckCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->positional.empty())
        return UsageError("check needs at least one FILE (.po, .json or a C/C++ source)", kCheckCommand);
    std::optional<FitBox> defaultBox;
    if (const auto box = parsed->value("--box")) {
        defaultBox = ParseFitBox(*box);
        if (!defaultBox)
            return UsageError("--box takes WxH in pixels, e.g. 128x16", kCheckCommand);
    }
    const std::string_view format = parsed->value("--format").value_or("text");
    if (format != "text" && format != "json")
        return UsageError("--format takes text or json", kCheckCommand);
    const bool wrap = parsed->flag("--wrap");
    // Wrapping takes its width from a box. With --limits alone, a string that matches no limit has
    // none and stays unwrapped.
    if (wrap && !defaultBox && !parsed->value("--limits"))
        return UsageError("--wrap needs a box: --box or --limits", kCheckCommand);
    const auto fonts = ReadFontOptions(*parsed, kCheckCommand, exitStatus);
    if (!fonts)
        return exitStatus;

    // A limits file that fails ends the run, unlike a file of strings, which is skipped: without
    // the limits, strings would be held to the wrong boxes.
    std::vector<BoxLimit> limits;
    if (const auto file = parsed->value("--limits")) {
        std::string error;
        const auto bytes = ReadInputFile(std::string(*file), kTextLimit, error);
        if (!bytes) {
            std::cerr << "tavelin-cli: " << error << " (the limits file)\n";
            return kExitBadInput;
        }
        if (!ReadBoxLimits(*bytes, limits, error)) {
            std::cerr << "tavelin-cli: " << *file << ":" << error.substr(5) << '\n';
            return kExitBadInput;
        }
    }

    // The fonts a string is drawn with, main font first; a fallback font joins the stack after it.
    GlyphSourceOptions main;
    main.fontIndex = fonts->font.fontIndex;
    main.fontDir = fonts->font.fontPath.parent_path();
    main.twelveCell = TwelveCell::Native; // a 12x12 font draws 12 pixels high on a display
    // sources owns the fonts, stack holds plain pointers to them, and the measure is built from
    // that stack. Keep this order of declaration, so that the owners are destroyed last.
    std::vector<std::unique_ptr<GlyphSource>> sources;
    sources.push_back(std::make_unique<GlyphSource>(main));
    std::vector<const GlyphSource *> stack;
    for (const auto &source : sources)
        stack.push_back(source.get());
    TextMeasure measure(stack);

    std::optional<std::filesystem::path> renderFolder;
    if (const auto folder = parsed->value("--render")) {
        renderFolder = std::string(*folder);
        std::error_code code;
        std::filesystem::create_directories(*renderFolder, code);
        if (code) {
            std::cerr << "tavelin-cli: cannot make the folder " << *folder << ": " << code.message() << '\n';
            return kExitCannotWrite;
        }
    }

    std::vector<Problem> problems;
    std::set<std::string> pictures;
    std::size_t checked = 0;
    int status = kExitOk;
    for (const std::string &file : parsed->positional) {
        std::vector<KeyedString> strings;
        std::string error;
        if (!ReadStrings(file, strings, error)) {
            std::cerr << "tavelin-cli: " << error << '\n';
            // The other files are still checked. This status outlasts the problems found in them,
            // as the end of the run replaces only kExitOk.
            status = kExitBadInput;
            continue;
        }
        for (const KeyedString &string : strings) {
            ++checked;
            // The box for this key from the limits file comes first, then --box. With neither, the
            // string is checked for missing characters alone.
            std::optional<FitBox> box = BoxFor(limits, string.key);
            if (!box)
                box = defaultBox;
            const TextFit fit = measure.Fit(string.text, wrap && box ? box->width : 0);
            const auto add = [&](std::string kind, std::string message, std::string extra) {
                problems.push_back(
                    {file, string.line, string.key, std::move(kind), std::move(message), std::move(extra)});
            };
            for (const char32_t ch : fit.missing) {
                // A character can be missing because the font lacks it or because the font file
                // failed. The lookup is repeated to tell them apart: a fault would make good
                // strings look wrong, so it ends the run with kExitFontProblem, and the problems
                // gathered so far are not printed.
                Glyph probe;
                if (const LookupResult result = stack.front()->Find(ch, probe); IsFontFault(result)) {
                    std::cerr << "tavelin-cli: " << LookupMessage(result) << " ("
                              << (IsHalfWidthAscii(ch) ? stack.front()->asciiFont().path()
                                                       : stack.front()->font().fontPath)
                                     .string()
                              << ")\n";
                    if (!std::filesystem::exists(fonts->font.fontPath))
                        ReportFontFolders(*fonts);
                    return kExitFontProblem;
                }
                const std::string code = CodePointName(ch);
                add("missing", "missing " + Utf8(ch) + " " + code,
                    ",\"character\":" + JsonQuoted(Utf8(ch)) + ",\"code\":\"" + code + "\"");
            }
            if (!box)
                continue;
            const std::string boxJson = ",\"box\":\"" + FitBoxText(*box) + "\"";
            // Width and height are tested apart, so one string can be both too wide and too tall.
            // A widest line of 140 px in a 128-px box reads "too wide by 12 px (140 px in a 128-px
            // box)".
            if (const int over = fit.tooWide(*box); over > 0) {
                add("too-wide",
                    "too wide by " + std::to_string(over) + " px (" + std::to_string(fit.widest()) + " px in a " +
                        std::to_string(box->width) + "-px box)",
                    ",\"by\":" + std::to_string(over) + ",\"width\":" + std::to_string(fit.widest()) + boxJson);
            }
            if (const int over = fit.tooTall(*box); over > 0) {
                add("too-tall",
                    "too tall by " + std::to_string(over) + " px (" + std::to_string(fit.lines.size()) + " lines of " +
                        std::to_string(fit.lineHeight) + " px in a " + std::to_string(box->height) + "-px box)",
                    ",\"by\":" + std::to_string(over) + ",\"lines\":" + std::to_string(fit.lines.size()) +
                        ",\"height\":" + std::to_string(fit.height()) + boxJson);
            }
            if (renderFolder && (fit.tooWide(*box) > 0 || fit.tooTall(*box) > 0)) {
                const auto path = PictureName(*renderFolder, file, string.line, pictures);
                const auto png = PngBytes(OverflowPicture(*stack.front(), fit, *box, 4));
                // A failed encoding is turned into a failed write, so both take the one error path
                // below.
                const WriteOutcome written = png ? WriteFileAtomically(path, *png) : WriteOutcome{false, "no PNG made"};
                if (!written.ok) {
                    std::cerr << "tavelin-cli: cannot write " << path.string() << ": " << written.reason << '\n';
                    return kExitCannotWrite;
                }
                // The condition above is that of the two reports, so the last problem belongs to
                // this string: the too-tall one when there are both, otherwise the single one.
                // Only that record names the picture.
                problems.back().extra += ",\"picture\":" + JsonQuoted(path.string());
            }
        }
    }

    if (format == "json") {
        std::cout << "{\"strings\":" << checked << ",\"problems\":[";
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const Problem &p = problems[i];
            std::cout << (i ? ",\n" : "\n") << "{\"file\":" << JsonQuoted(p.file) << ",\"line\":" << p.line
                      << ",\"key\":" << JsonQuoted(p.key) << ",\"problem\":\"" << p.kind
                      << "\",\"message\":" << JsonQuoted(p.message) << p.extra << "}";
        }
        std::cout << "]}\n";
    } else {
        for (const Problem &p : problems)
            std::cout << p.file << ':' << p.line << ": " << p.key << ": " << p.message << '\n';
    }
    if (!problems.empty()) {
        std::cout.flush(); // the summary after the problems, where both streams meet
        std::cerr << "tavelin-cli: " << problems.size() << " problem(s) in " << checked << " strings\n";
        // Bad input counts for more: a run with an unreadable file and problems in the others ends
        // with kExitBadInput, since its list is incomplete.
        if (status == kExitOk)
            status = kExitSkipped;
    }
    return FinishStandardOutput(status);
}

} // namespace tavelin::cli
