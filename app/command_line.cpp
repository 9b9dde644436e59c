/*
 * Turns the arguments into a ViewerCommandLine and supplies the help and version texts. main
 * parses twice: first the raw arguments, acting only on help and version, then what Qt has left,
 * where errors and the scene file count. A Qt option such as -platform therefore gives an Error in
 * the first call, which main passes over.
 */
#include "app/command_line.h"

#include "build_version.h"

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments) {
    ViewerCommandLine command;
    // Help and version are looked for in the whole list before anything is judged, so "--bogus
    // --help" still gives help. Of the two, the one that comes first wins.
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            command.kind = ViewerCommandLine::Kind::Help;
            return command;
        }
        if (argument == "-v" || argument == "--version") {
            command.kind = ViewerCommandLine::Kind::Version;
            return command;
        }
    }
    for (const std::string& argument : arguments) {
        // A lone "-" is taken as a scene name, being only one character long. "--" is an unknown
        // option and does not end the options, so a file named "-a.kro" has to be given as
        // "./-a.kro".
        if (argument.size() > 1 && argument[0] == '-') {
            command.kind = ViewerCommandLine::Kind::Error;
            command.error = "unknown option '" + argument + "'";
            return command;
        }
        // With two names the first stays in command.scene beside the error, so a caller must look
        // at kind first.
        if (command.scene) {
            command.kind = ViewerCommandLine::Kind::Error;
            command.error = "one scene file at most";
            return command;
        }
        command.scene = argument;
    }
    // With no arguments this is still Run with no scene, which starts with an empty window.
    return command;
}

// The key list is plain text tied to no shortcut, so a key changed in BuildEditingCommands has to
// be changed here by hand.
std::string ViewerUsage() {
    return "Usage: orbivane [OPTION]... [SCENE.kro]\n"
           "Shows the scene file (or an empty window) and animates its circles by\n"
           "inversion in circles.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "Qt's options are taken too, among them:\n"
           "  -platform NAME        the window system plugin: xcb, wayland, offscreen\n"
           "  -display DISPLAY      the X display to use (xcb)\n"
           "  -style STYLE          the widget style, such as Fusion\n"
           "  -reverse              lays the widgets out right to left\n"
           "The environment variables QT_QPA_PLATFORM and DISPLAY choose the same.\n"
           "\n"
           "Keys in the window:\n"
           "  Ctrl+O   \"load\": open a scene file\n"
           "  Ctrl+S   \"Save\": write the scene to a file\n"
           "  Ctrl+Q   quit\n"
           "  F1       \"about\"\n"
           "  F5       \"go\"\n"
           "  F6       \"stop\"\n"
           "  Ctrl+R   \"<>\": reverse the motion\n"
           "  Escape   close the about box\n"
           "  Return   in the interval box: apply the interval, as a double click does\n"
           "  Ctrl+Plus, Ctrl+Minus  zoom in, out about the centre of the drawing area\n"
           "  Ctrl+0   actual size\n"
           "  Ctrl+9   zoom to fit the circles\n"
           "  Ctrl+Z   undo the last step (Ctrl+Shift+Z or Ctrl+Y: redo it)\n"
           "  Ctrl+N   \"New\": an empty scene with two movers\n"
           "  .        \"Step\": one tick while the animation is stopped\n"
           "  E        \"Edit circles\": pick, drag and resize circles with the left button\n"
           "  F2       the circles panel: the list as a table, editable in place\n"
           "In edit mode: Insert adds a circle at the mouse (or a double click), Delete\n"
           "deletes the selection, Ctrl+D duplicates it, Ctrl+C and Ctrl+V copy and\n"
           "paste it as scene records, PgUp and PgDown raise and lower a circle, the\n"
           "arrows move the selection by a scene pixel (Shift: ten), Escape clears it.\n"
           "The mouse wheel zooms about the point under the mouse; dragging with the\n"
           "middle button pans.\n"
           "Space and Return on a focused button still press it, and typing in the\n"
           "interval box still types.\n";
}

// Starting from a std::string makes each + join text.
std::string ViewerVersion() { return std::string("orbivane ") + kOrbivaneVersion + "\n"; }
