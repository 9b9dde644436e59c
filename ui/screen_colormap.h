#pragma once

// Under X11, Qt gives all the windows of a program one colormap of its own,
// even for the screen's default visual. Screen grabbers that rebuild the
// screen from its colormap regions (xwd -root, and the tools built on its
// code) then lose a window of ours that lies wholly inside another one, such
// as an error box centred over the main window, and show it black although it
// is painted on the screen. Windows of the default visual take the screen's
// default colormap instead, which shows the same colours. Does nothing on
// other window systems; installed once per Qt application.
void UseTheScreensColormapForEveryWindow();
