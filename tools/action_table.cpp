#include "tools/action_table.h"

#include "tools/batch_actions.h"

namespace {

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
    {"repaint", arguments::None, "", "the window system repaints the whole window", &BatchActions::Repaint},
    {"png", arguments::Path, "PATH", "write the drawing area to the PNG file PATH", &BatchActions::Png},
    {"dump", arguments::None, "", "print the state on standard output", &BatchActions::Dump},
};

// Where the help texts begin, after "  NAME SYNOPSIS".
constexpr std::size_t kHelpColumn = 25;

}  // namespace

const ActionRow* FindAction(const std::string& name) {
    for (const ActionRow& row : kActions)
        if (name == row.name) return &row;
    return nullptr;
}

std::string ActionHelp() {
    std::string text;
    for (const ActionRow& row : kActions) {
        std::string usage = std::string("  ") + row.name;
        if (*row.synopsis) usage += std::string(" ") + row.synopsis;
        // A long usage gets a line of its own.
        if (usage.size() + 1 > kHelpColumn) usage += "\n" + std::string(kHelpColumn, ' ');
        else usage += std::string(kHelpColumn - usage.size(), ' ');
        std::string help = row.help;
        for (std::size_t end; (end = help.find('\n')) != std::string::npos;)
            help.replace(end, 1, "\n" + std::string(kHelpColumn, ' '));
        text += usage + help + "\n";
    }
    return text;
}
