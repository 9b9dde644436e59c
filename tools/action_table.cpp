/*
 * Keeps the batch tool's actions in one constant table and serves it three ways: as a list of
 * rows, as a lookup by name and as the text for --help. A row ties the word in a script to the
 * reader of its arguments, its help text and the BatchActions method that performs it, so lookup
 * and help draw on the same entry. The functions read the table without changing it. The row
 * pointers that two of them hand out lead into it, so they stay valid until the program ends.
 */
#include "tools/action_table.h"

#include "templates/template_words.h"
#include "tools/batch_actions.h"

namespace {

// The entries fill ActionRow by position: name, reader, synopsis, help, method. The template rows
// at the end share one reader and one method; BatchActions::Template passes the row's name on to
// TemplateFromWords, so that name decides which template is made. An action without arguments has
// "" as its synopsis and not null, since ActionHelp reads its first character. Continuation lines
// of a help text carry no leading spaces here, because ActionHelp indents them. The order of the
// rows is the order in --help.
const ActionRow kActions[] = {
    {"load", arguments::PathOrCancel, "[PATH]", "press \"load\"; choose PATH, or cancel", &BatchActions::Load},
    {"save", arguments::PathOrCancel, "[PATH]", "press \"Save\"; choose PATH (replacing it), or cancel",
     &BatchActions::Save},
    {"go", arguments::None, "", "press \"go\"", &BatchActions::Go},
    {"reverse", arguments::None, "", "press \"<>\"", &BatchActions::Reverse},
    {"stop", arguments::None, "", "press \"stop\"", &BatchActions::Stop},
    {"brush", arguments::None, "", "press \"Brush +\"", &BatchActions::Brush},
    {"path", arguments::None, "", "press \"Path\"", &BatchActions::Path},
    {"unfill", arguments::None, "", "press \"Fill --\"", &BatchActions::Unfill},
    {"about", arguments::None, "", "press \"about\" and close the box with \"OK\"", &BatchActions::About},
    {"interval", arguments::Text, "TEXT", "set the interval box to TEXT and double-click it",
     &BatchActions::Interval},
    {"tick", arguments::Periods, "[N]", "let N timer periods pass (default 1)", &BatchActions::Tick},
    {"click", arguments::ClientPoint, "X Y", "press the left mouse button at client pixel (X, Y)",
     &BatchActions::Click},
    {"to", arguments::ColourOrCancel, "[COLOUR]", "press \"To\"; confirm COLOUR (decimal or 0x-hex), or cancel",
     &BatchActions::To},
    {"new", arguments::None, "", "\"New\": an empty scene, two movers in the middle of the drawing area",
     &BatchActions::New},
    {"add", arguments::CircleFields, "R X Y COLOUR FILL [PATH]",
     "add a circle at the end of the list: radius R above 0, centre\n(X, Y), COLOUR 0 to 0xFFFFFF, FILL -1 or 0, PATH digits 0-9\nwith an optional leading n",
     &BatchActions::Add},
    {"set", arguments::FieldValue, "I FIELD VALUE",
     "set one field of circle I (places count from 0): radius, x, y,\ncolour, fill or path", &BatchActions::Set},
    {"delete", arguments::Places, "I...", "delete the circles at places I...", &BatchActions::Delete},
    {"move", arguments::PlaceAndOffset, "I DX DY", "move circle I by DX, DY scene pixels", &BatchActions::Move},
    {"raise", arguments::Place, "I", "move circle I one place later in the list, over the next",
     &BatchActions::Raise},
    {"lower", arguments::Place, "I", "move circle I one place earlier in the list, under the one before",
     &BatchActions::Lower},
    {"undo", arguments::Steps, "[N]", "undo the last N steps (default 1); the animation stops first",
     &BatchActions::Undo},
    {"redo", arguments::Steps, "[N]", "redo the last N undone steps (default 1)", &BatchActions::Redo},
    {"step", arguments::Steps, "[N]", "\"Step\" N times (default 1): one tick each, the animation stopped",
     &BatchActions::Step},
    {"repaint", arguments::None, "", "the window system repaints the whole window", &BatchActions::Repaint},
    {"view", arguments::Region, "[L T R B]",
     "show the scene rectangle from (L, T) to (R, B) in the drawing\narea, fitted and centred as render fits it; alone, actual size",
     &BatchActions::View},
    {"png", arguments::Path, "PATH",
     "write the drawing area to the PNG file PATH as it stands: a load\ndraws nothing, so a still right after load needs repaint first\n(or render)",
     &BatchActions::Png},
    {"frames", arguments::FolderAndFrames, "DIR N",
     "let N timer periods pass as tick does, writing the drawing area\nafter each as DIR/frame-00001.png, DIR/frame-00002.png, ...",
     &BatchActions::Frames},
    {"gif", arguments::Animation, "PATH N [DELAY]",
     "the same N periods as one looping animated GIF, each frame shown\nfor DELAY hundredths of a second (default 4)",
     &BatchActions::Gif},
    {"video", arguments::Video, "PATH N [FPS [SCALE]]",
     "the same N periods as a video of FPS frames a second (default 25):\nH.264 in MP4 for a PATH ending in .mp4, VP9 in WebM for .webm;\nSCALE 1 (the default) keeps the frames' pixels, each with its own\ncolour (4:4:4; MP4 keeps them exactly), for Chromium and players\nthat decode with FFmpeg; SCALE 2 doubles every pixel at a quarter\nof the colour samples (4:2:0), so that phones play it too",
     &BatchActions::Video},
    {"svg", arguments::Path, "PATH",
     "write the circle list as an SVG file the size of the drawing area,\nat actual size: svg does not follow view (render does)",
     &BatchActions::Svg},
    {"render", arguments::Still, "PATH WxH [L T R B]",
     "draw the circle list in a picture of W by H pixels: the drawing\narea, or the scene rectangle from (L, T) to (R, B), fitted and\ncentred; PNG or SVG by the extension of PATH",
     &BatchActions::Render},
    {"dump", arguments::None, "", "print the state on standard output", &BatchActions::Dump},
    {kApollonianSyntax.name, arguments::Text, kApollonianSyntax.synopsis,
     "replace the scene, as a load does, with the Apollonian packing of\nG generations (default 5, 1 to 12) whose first four circles have\ncurvatures A, B, C and the fourth that touches them; a negative A\nholds the others",
     &BatchActions::Template},
    {kSteinerSyntax.name, arguments::Text, kSteinerSyntax.synopsis,
     "the same with a Steiner chain of N circles (3 to 60), SHIFT places\nround its ring (default 0); go rolls it",
     &BatchActions::Template},
    {kPappusSyntax.name, arguments::Text, kPappusSyntax.synopsis,
     "the same with a Pappus chain of N circles (1 to 60) in the arbelos\nof |AC| / |AB| = RATIO (default 0.6)",
     &BatchActions::Template},
    {kDoyleSyntax.name, arguments::Text, kDoyleSyntax.synopsis,
     "the same with the Doyle spiral (P, Q) (1 to 30 each), whose four\nmovers carry it onto itself in STEPS ticks (default 24)",
     &BatchActions::Template},
    {kMotionSyntax.name, arguments::Text, kMotionSyntax.synopsis,
     "the same with movers of one kind and discs they move: elliptic\n[TURN] (degrees a tick, default 2), parabolic [STEP] (pixels,\ndefault 2), hyperbolic [FACTOR] (default 1.01), loxodromic\n[TURN [FACTOR]] (default 3 1.008)",
     &BatchActions::Template},
    {kGroupSyntax.name, arguments::Text, kGroupSyntax.synopsis,
     "the same with K mirrors round a ring (3 to 12) and their images\nunder words of inversions up to depth D (1 to 12)",
     &BatchActions::Template},
    {kTangentGroupSyntax.name, arguments::Text, kTangentGroupSyntax.synopsis,
     "the same with three mutually touching circles and the circle that\nholds them (curvatures -1, 2, 2, 3) as the mirrors, images to\ndepth D (1 to 12, at most 100 000 circles); lines left out",
     &BatchActions::Template},
    {kGivenGroupSyntax.name, arguments::Text, kGivenGroupSyntax.synopsis,
     "the same with the circles at places I J... (2 to 12) as the\nmirrors, where they stand, images to depth D (1 to 12); an image\nthat repeats a circle is kept once, lines and circles beyond 100\ntimes the drawing area are left out",
     &BatchActions::Template},
};

// Where the help texts begin, after "  NAME SYNOPSIS".
constexpr std::size_t kHelpColumn = 25;

}  // namespace

// The vector is built anew on each call, but its pointers lead to the table itself, so they
// outlast the vector.
std::vector<const ActionRow*> ActionRows() {
    std::vector<const ActionRow*> rows;
    // The loop variable has to be a reference: with a copy, &row would be the address of a local
    // that is gone after the pass, and the caller would get dangling pointers.
    for (const ActionRow& row : kActions) rows.push_back(&row);
    return rows;
}

// Compares the whole text from the top of the table, case included: "Go" does not find "go", and
// of two rows with one name the earlier would win. The result points into the table, so the caller
// must not free it.
const ActionRow* FindAction(const std::string& name) {
    for (const ActionRow& row : kActions)
        if (name == row.name) return &row;
    // No row matched; the caller has to check for null before using the result.
    return nullptr;
}

// Builds a row's lines from two halves, the usage padded to kHelpColumn characters and the help
// with its later lines indented by as much, so that the help texts share one left edge. For "go"
// the usage is 4 characters long and gets 21 spaces; for "add" it is 30, so the help starts on the
// next line after 25 spaces.
std::string ActionHelp() {
    std::string text;
    for (const ActionRow& row : kActions) {
        std::string usage = std::string("  ") + row.name;
        // An empty synopsis adds nothing, not even the separating space. In the width test that
        // follows, a usage of 24 characters still fits, with one space before the help, and one of
        // 25 does not. The test also keeps the subtraction in its else branch from wrapping below
        // zero.
        if (*row.synopsis) usage += std::string(" ") + row.synopsis;
        // A long usage gets a line of its own.
        if (usage.size() + 1 > kHelpColumn) usage += "\n" + std::string(kHelpColumn, ' ');
        else usage += std::string(kHelpColumn - usage.size(), ' ');
        // A copy, because the indents are inserted into it and the table's text is constant.
        std::string help = row.help;
        const std::string indent(kHelpColumn, ' ');
        // The search resumes just after the newline found, on the spaces inserted there; they hold
        // no newline, so the loop moves on to the next line break and ends after the last. The
        // insertion lies behind `end`, which therefore stays correct while the text grows. The
        // help of "add" has two breaks and becomes 50 characters longer.
        for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', end + 1))
            help.insert(end + 1, indent);
        // The help texts in the table do not end in a newline, so the row's last line is closed
        // here.
        text += usage + help + "\n";
    }
    return text;
}
