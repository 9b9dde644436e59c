#pragma once

// The templates named and given their parameters as words, the way the batch
// tool's actions spell them (TemplateSyntaxes lists them with their
// parameters):
//
//   apollonian A B C [G]         curvatures, generations (5)
//   steiner N [SHIFT]            circles, shift in places (0)
//   pappus N [RATIO]             circles, |AC| / |AB| (0.6)
//   doyle P Q [STEPS]            arms, ticks onto itself (24)
//   motion KIND [AMOUNT...]      elliptic [TURN], parabolic [STEP],
//                                hyperbolic [FACTOR], loxodromic [TURN [FACTOR]]
//   group K D                    mirrors, depth
//   group-tangent D              depth
//   group-of D I J [K...]        depth, places of the scene's circles
//
// Numbers are plain decimals with "." (an exponent allowed); counts are
// whole numbers. Words are separated by blanks.

#include "scene/scene.h"
#include "templates/template_scene.h"

#include <deque>
#include <string>
#include <vector>

// Each template's name, its parameters and the words a new scene of it starts
// with; the batch tool's action of the same name shows the same parameters.
struct TemplateSyntax {
    const char* name;
    const char* synopsis;
    const char* defaults;
};

inline constexpr TemplateSyntax kApollonianSyntax{"apollonian", "A B C [G]", "-1 2 2 5"};
inline constexpr TemplateSyntax kSteinerSyntax{"steiner", "N [SHIFT]", "8 0"};
inline constexpr TemplateSyntax kPappusSyntax{"pappus", "N [RATIO]", "6 0.6"};
inline constexpr TemplateSyntax kDoyleSyntax{"doyle", "P Q [STEPS]", "5 7 24"};
inline constexpr TemplateSyntax kMotionSyntax{"motion", "KIND [AMOUNT...]", "elliptic 2"};
inline constexpr TemplateSyntax kGroupSyntax{"group", "K D", "3 4"};
inline constexpr TemplateSyntax kTangentGroupSyntax{"group-tangent", "D", "5"};
// Its words without places name no mirrors; the window adds its selection's.
inline constexpr TemplateSyntax kGivenGroupSyntax{"group-of", "D I J [K...]", "4"};

// Every template, in the order the batch tool lists them.
const std::vector<TemplateSyntax>& TemplateSyntaxes();

// The scene of a template; `shown` holds the circles that group-of's places
// name. Raises Exception, and makes nothing, for a wrong number of words
// ("Usage: apollonian A B C [G]"), a word that is not the number asked for
// ("'x' is not a number", "'2.5' is not a whole number", "'spin' is not a
// kind of motion: elliptic, parabolic, hyperbolic or loxodromic"), or the
// template's own refusal.
Scene TemplateFromWords(const std::string& name, const std::string& words, const TemplateArea& area,
                        const std::deque<circle>& shown = {});

// What a load does to the window's scene, with the template's scene for the
// file: the circles, the first three global texts and what they set (window
// colour, second global, moverCount), pathTotal, and the working circle as
// the last record leaves it. The direction, the trails switch, the movers
// "go" copied, the later global texts and the path pass's state stay.
void TakeTemplate(Scene& shown, const Scene& made);
