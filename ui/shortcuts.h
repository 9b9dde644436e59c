#pragma once

#include <functional>
#include <string>

class QWidget;

// A key of the window that holds the widget, such as "Ctrl+O", "F5" or "Esc",
// that runs the action while that window is the active one and the widget is
// shown. A control with the keyboard focus that uses the key itself (the edit
// box its editing keys, a button Space and Return) keeps it. A held key acts
// once. The key lives as long as the widget.
void AddShortCut(QWidget* widget, const std::string& keys, std::function<void()> action);
