/*
 * Gives form code a second set of names for types and values defined in the raster and values
 * layers. The types are aliases, not wrappers, so a TColor and a Colour are one type: they pass
 * for each other without conversion, and overloads cannot tell them apart. The colours come in two
 * groups, literal values and those built by SystemColour from an index.
 */
#pragma once

// The form's names for the plain values and the canvas below it, as a classic
// desktop form description uses them: TColor and its cl* constants, TRect,
// TCanvas with its pen and brush, ColorToRGB.

#include "raster/canvas.h"
#include "values/colour.h"
#include "values/int_rect.h"

using TColor = Colour;
using TRect = IntRect;
using TCanvas = Canvas;
using TPen = CanvasPen;
using TBrush = CanvasBrush;
using TBrushStyle = BrushStyle;
constexpr TBrushStyle bsSolid = BrushStyle::Solid;
constexpr TBrushStyle bsClear = BrushStyle::Clear;

inline TColor ColorToRGB(TColor color) { return PlainColour(color); }

// Red sits in the lowest byte, then green, then blue, the reverse of the web's RRGGBB: 0x000080 is
// red 128, maroon, while 0x800000 is blue 128, navy. Swap the outer bytes when adding a web
// colour.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// The indices 0 to 24 follow the numbering of the Windows COLOR_ constants, so a new name must not
// shift those after it.
constexpr TColor clScrollBar = SystemColour(0);
constexpr TColor clBackground = SystemColour(1);
constexpr TColor clActiveCaption = SystemColour(2);
constexpr TColor clInactiveCaption = SystemColour(3);
constexpr TColor clMenu = SystemColour(4);
constexpr TColor clWindow = SystemColour(5);
constexpr TColor clWindowFrame = SystemColour(6);
constexpr TColor clMenuText = SystemColour(7);
constexpr TColor clWindowText = SystemColour(8);
constexpr TColor clCaptionText = SystemColour(9);
constexpr TColor clActiveBorder = SystemColour(10);
constexpr TColor clInactiveBorder = SystemColour(11);
constexpr TColor clAppWorkSpace = SystemColour(12);
constexpr TColor clHighlight = SystemColour(13);
constexpr TColor clHighlightText = SystemColour(14);
constexpr TColor clBtnFace = SystemColour(15);
constexpr TColor clBtnShadow = SystemColour(16);
constexpr TColor clGrayText = SystemColour(17);
constexpr TColor clBtnText = SystemColour(18);
constexpr TColor clInactiveCaptionText = SystemColour(19);
constexpr TColor clBtnHighlight = SystemColour(20);
constexpr TColor cl3DDkShadow = SystemColour(21);
constexpr TColor cl3DLight = SystemColour(22);
constexpr TColor clInfoText = SystemColour(23);
constexpr TColor clInfoBk = SystemColour(24);
