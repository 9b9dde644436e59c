#pragma once

#include <string>

class TForm1;

// Opens the scene named on the command line once the main window is on the
// screen and painted, as "load" does once a file has been chosen: an error
// shows in the error box over the painted window. The window is painted
// again with what was read, even when the load stops on an error, since its
// first paint came before the scene.
void OpenSceneWhenShown(TForm1& form, const std::string& path);
