#include "app/command_line.h"

#include "build_version.h"

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments) {
    ViewerCommandLine command;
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
        if (argument.size() > 1 && argument[0] == '-') {
            command.kind = ViewerCommandLine::Kind::Error;
            command.error = "unknown option '" + argument + "'";
            return command;
        }
        if (command.scene) {
            command.kind = ViewerCommandLine::Kind::Error;
            command.error = "one scene file at most";
            return command;
        }
        command.scene = argument;
    }
    return command;
}

std::string ViewerUsage() {
    return "Usage: orbivane [OPTION]... [SCENE.kro]\n"
           "Shows the scene file (or an empty window) and animates its circles by\n"
           "inversion in circles.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "  -v, --version  print the version and exit\n"
           "\n"
           "Keys in the window:\n"
           "  Ctrl+O  load     Ctrl+S  Save     F1  about    Ctrl+Q  quit\n"
           "  F5      go       F6      stop     Ctrl+R  <>\n"
           "  Return in the interval box applies it, as a double click does;\n"
           "  Esc closes the about box.\n"
           "\n"
           "Qt's options are taken too, among them:\n"
           "  -platform NAME        the window system plugin: xcb, wayland, offscreen\n"
           "  -display DISPLAY      the X display to use (xcb)\n"
           "  -style STYLE          the widget style, such as Fusion\n"
           "  -reverse              lays the widgets out right to left\n"
           "The environment variables QT_QPA_PLATFORM and DISPLAY choose the same.\n";
}

std::string ViewerVersion() { return std::string("orbivane ") + kOrbivaneVersion + "\n"; }
