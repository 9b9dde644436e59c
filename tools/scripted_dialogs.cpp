/*
 * Answers dialogs at once from values stored beforehand, so no step waits for a person.
 */
#include "tools/scripted_dialogs.h"

#include <utility>

std::optional<std::string> ScriptedDialogs::ChooseFile(const TOpenDialog&, bool) {
    // Taking the answer out leaves a cancel for the next dialog, so an old path is not used twice.
    return std::exchange(filePath_, std::nullopt);
}

bool ScriptedDialogs::ConfirmOverwrite(const std::string&) { return true; }

std::optional<Colour> ScriptedDialogs::ChooseColor(Colour) { return std::exchange(colour_, std::nullopt); }

UnsavedAnswer ScriptedDialogs::AskToSaveChanges(const std::string&) { return UnsavedAnswer::Discard; }

void ScriptedDialogs::ShowErrorBox(const std::string&, const std::string& text, const std::string& where) {
    errors_ << "error: " << text << std::endl;
    if (!where.empty())
        errors_ << "where: " << where << std::endl;
}
