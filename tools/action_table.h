#pragma once

#include "tools/script_arguments.h"

#include <string>
#include <vector>

class BatchActions;

// One action of the batch tool: the word that names it, the arguments it
// reads, the usage and help text of its line in --help, and what it does.
struct ActionRow {
    const char* name;
    ArgumentReader read;
    const char* synopsis;  // the arguments as --help shows them
    const char* help;      // one line; "\n" continues it on the next
    void (BatchActions::*perform)(const ScriptAction& action);
};

// Every row, in table order.
std::vector<const ActionRow*> ActionRows();

// The row named `name`, or none.
const ActionRow* FindAction(const std::string& name);

// The actions' lines of --help, one or more per action, in table order.
std::string ActionHelp();
