/*
 * Shows or hides the status line and the circles panel, then calls layoutChanged, when set, so
 * that the new state can be stored.
 */
#include "app/Unit1.h"

void TForm1::ShowState() {
    if (StatusLineShown())
        statusLine->SetText(StatusText());
}

void TForm1::ShowStatusLine(bool shown) {
    statusLine->SetShown(shown);
    // Comes after SetShown, since ShowState skips a hidden line.
    ShowState();
    if (layoutChanged)
        layoutChanged();
}

bool TForm1::StatusLineShown() const { return statusLine && statusLine->Shown(); }

// The panel is made when first shown.
void TForm1::ShowCirclesPanel(bool shown) {
    if (shown && !panel)
        panel = std::make_unique<CirclesPanel>(*this);
    if (panel)
        panel->SetShown(shown);
    if (layoutChanged)
        layoutChanged();
}

bool TForm1::CirclesPanelShown() const { return panel && panel->Visible(); }
