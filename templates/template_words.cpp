/*
 * Turns a template's name and a line of words into a scene, and moves a made scene into the one
 * shown. TemplateFromWords splits the line, finds the branch for the name, checks the number of
 * words before it reads one by its place, converts them and calls that template's scene function.
 * The motion template goes through Motion, since what its second word means depends on the first.
 * Wrong words leave as an Exception from the helpers, before a scene is begun; ranges are left to
 * the scene functions.
 */
#include "templates/template_words.h"

#include "templates/apollonian_packing.h"
#include "templates/doyle_spiral.h"
#include "templates/inversion_group.h"
#include "templates/motion_templates.h"
#include "templates/pappus_chain.h"
#include "templates/steiner_chain.h"
#include "text/exceptions.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Blanks in a row count as one, and those at the ends vanish, so an empty or blank text gives no
// words. The count check of each template then refuses it, as they all need at least one.
std::vector<std::string> Split(const std::string& words) {
    std::istringstream in(words);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// from_chars ignores the locale and takes neither leading blanks nor a "+". It stops at the first
// character it can't use, so "1.5x" is refused because the stop isn't the end. It also reads "inf"
// and "nan", which the finite check turns away.
double Number(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        throw Exception("'" + word + "' is not a number");
    return value;
}

// "2.5" is read as 2 and stops at the point, short of the end, so it is refused. A value too large
// for an int gets the same message. A minus sign is accepted here: "-3" circles are refused later,
// by the template's own range.
int Whole(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end)
        throw Exception("'" + word + "' is not a whole number");
    return value;
}

void CheckCount(const std::vector<std::string>& words, std::size_t least, std::size_t most, const std::string& usage) {
    if (words.size() < least || words.size() > most)
        throw Exception("Usage: " + usage);
}

void CheckCount(const std::vector<std::string>& words, std::size_t least, std::size_t most,
                const TemplateSyntax& syntax) {
    // The usage is built from the same constants that name the template: for Steiner it reads
    // "steiner N [SHIFT]".
    CheckCount(words, least, most, std::string(syntax.name) + " " + syntax.synopsis);
}

Scene Motion(const std::vector<std::string>& words, const TemplateArea& area) {
    const std::string usage = "motion elliptic [TURN] | parabolic [STEP] | hyperbolic [FACTOR] | loxodromic [TURN [FACTOR]]";
    CheckCount(words, 1, 3, usage);
    MotionParameters parameters;
    const std::string& kind = words[0];
    // Only loxodromic takes two amounts. An unknown kind isn't held to this limit, so "spin 1 2"
    // reaches the last branch and is told about the kinds instead of the usage.
    if (kind == "elliptic" || kind == "parabolic" || kind == "hyperbolic")
        CheckCount(words, 1, 2, usage);
    if (kind == "elliptic") {
        parameters.kind = MotionKind::Elliptic;
        if (words.size() > 1) parameters.turn = Number(words[1]);
    } else if (kind == "parabolic") {
        parameters.kind = MotionKind::Parabolic;
        if (words.size() > 1) parameters.step = Number(words[1]);
    } else if (kind == "hyperbolic") {
        parameters.kind = MotionKind::Hyperbolic;
        if (words.size() > 1) parameters.factor = Number(words[1]);
    } else if (kind == "loxodromic") {
        parameters.kind = MotionKind::Loxodromic;
        // This kind starts from its own amounts instead of those in MotionParameters. They are set
        // before the words are read, so "loxodromic 5" turns by 5 and keeps the factor 1.008.
        parameters.turn = 3;
        parameters.factor = 1.008;
        if (words.size() > 1) parameters.turn = Number(words[1]);
        if (words.size() > 2) parameters.factor = Number(words[2]);
    } else {
        throw Exception("'" + kind + "' is not a kind of motion: elliptic, parabolic, hyperbolic or loxodromic");
    }
    return MotionScene(parameters, area);
}

}  // namespace

Scene TemplateFromWords(const std::string& name, const std::string& text, const TemplateArea& area,
                        const std::deque<circle>& shown) {
    const std::vector<std::string> words = Split(text);
    if (name == kApollonianSyntax.name) {
        CheckCount(words, 3, 4, kApollonianSyntax);
        // Braces convert the words from left to right, so of several bad words the first is the
        // one named in the error.
        ApollonianParameters parameters{Number(words[0]), Number(words[1]), Number(words[2])};
        if (words.size() > 3) parameters.generations = Whole(words[3]);
        return ApollonianScene(parameters, area);
    }
    if (name == kSteinerSyntax.name) {
        CheckCount(words, 1, 2, kSteinerSyntax);
        SteinerParameters parameters{Whole(words[0])};
        if (words.size() > 1) parameters.shift = Number(words[1]);
        return SteinerChainScene(parameters, area);
    }
    if (name == kPappusSyntax.name) {
        CheckCount(words, 1, 2, kPappusSyntax);
        PappusParameters parameters{Whole(words[0])};
        if (words.size() > 1) parameters.ratio = Number(words[1]);
        return PappusChainScene(parameters, area);
    }
    if (name == kDoyleSyntax.name) {
        CheckCount(words, 2, 3, kDoyleSyntax);
        DoyleParameters parameters{Whole(words[0]), Whole(words[1])};
        if (words.size() > 2) parameters.steps = Whole(words[2]);
        return DoyleSpiralScene(parameters, area);
    }
    if (name == kMotionSyntax.name)
        return Motion(words, area);
    if (name == kGroupSyntax.name) {
        CheckCount(words, 2, 2, kGroupSyntax);
        return InversionGroupScene({Whole(words[0]), Whole(words[1])}, area);
    }
    if (name == kTangentGroupSyntax.name) {
        CheckCount(words, 1, 1, kTangentGroupSyntax);
        return TangentGroupScene(Whole(words[0]), area);
    }
    if (name == kGivenGroupSyntax.name) {
        // Its own size as the upper limit leaves the number of places open; only fewer than a
        // depth and two places are refused.
        CheckCount(words, 3, words.size(), kGivenGroupSyntax);
        std::vector<int> places;
        // Starts at 1, past the depth: "4 0 2" gives depth 4 and the places 0 and 2.
        for (std::size_t i = 1; i < words.size(); ++i)
            places.push_back(Whole(words[i]));
        return GivenMirrorsGroupScene(shown, places, Whole(words[0]), area);
    }
    throw Exception("'" + name + "' is not a template");
}

void TakeTemplate(Scene& shown, const Scene& made) {
    shown.circles = made.circles;
    for (int i = 0; i < 3; ++i)
        shown.globals[i] = made.globals[i];
    shown.windowColour = made.windowColour;
    shown.secondGlobal = made.secondGlobal;
    shown.moverCount = made.moverCount;
    shown.pathTotal = made.pathTotal;
    // back() needs at least one circle; with none, the working circle stays as it was.
    if (!made.circles.empty())
        shown.current = made.circles.back();
}

const std::vector<TemplateSyntax>& TemplateSyntaxes() {
    // Built at the first call and kept to the end of the program, so the reference stays valid. A
    // new template needs an entry here and a branch in TemplateFromWords; neither follows from the
    // other.
    static const std::vector<TemplateSyntax> syntaxes = {
        kApollonianSyntax, kSteinerSyntax, kPappusSyntax,       kDoyleSyntax,
        kMotionSyntax,     kGroupSyntax,   kTangentGroupSyntax, kGivenGroupSyntax,
    };
    return syntaxes;
}
