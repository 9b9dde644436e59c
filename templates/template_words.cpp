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

std::vector<std::string> Split(const std::string& words) {
    std::istringstream in(words);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

double Number(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        throw Exception("'" + word + "' is not a number");
    return value;
}

int Whole(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end)
        throw Exception("'" + word + "' is not a whole number");
    return value;
}

void CheckCount(const std::vector<std::string>& words, std::size_t least, std::size_t most, const char* usage) {
    if (words.size() < least || words.size() > most)
        throw Exception(std::string("Usage: ") + usage);
}

Scene Motion(const std::vector<std::string>& words, const TemplateArea& area) {
    const char* usage = "motion elliptic [TURN] | parabolic [STEP] | hyperbolic [FACTOR] | loxodromic [TURN [FACTOR]]";
    CheckCount(words, 1, 3, usage);
    MotionParameters parameters;
    const std::string& kind = words[0];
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

Scene TemplateFromWords(const std::string& name, const std::string& text, const TemplateArea& area) {
    const std::vector<std::string> words = Split(text);
    if (name == "apollonian") {
        CheckCount(words, 3, 4, "apollonian A B C [G]");
        ApollonianParameters parameters{Number(words[0]), Number(words[1]), Number(words[2])};
        if (words.size() > 3) parameters.generations = Whole(words[3]);
        return ApollonianScene(parameters, area);
    }
    if (name == "steiner") {
        CheckCount(words, 1, 2, "steiner N [SHIFT]");
        SteinerParameters parameters{Whole(words[0])};
        if (words.size() > 1) parameters.shift = Number(words[1]);
        return SteinerChainScene(parameters, area);
    }
    if (name == "pappus") {
        CheckCount(words, 1, 2, "pappus N [RATIO]");
        PappusParameters parameters{Whole(words[0])};
        if (words.size() > 1) parameters.ratio = Number(words[1]);
        return PappusChainScene(parameters, area);
    }
    if (name == "doyle") {
        CheckCount(words, 2, 3, "doyle P Q [STEPS]");
        DoyleParameters parameters{Whole(words[0]), Whole(words[1])};
        if (words.size() > 2) parameters.steps = Whole(words[2]);
        return DoyleSpiralScene(parameters, area);
    }
    if (name == "motion")
        return Motion(words, area);
    if (name == "group") {
        CheckCount(words, 2, 2, "group K D");
        return InversionGroupScene({Whole(words[0]), Whole(words[1])}, area);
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
    if (!made.circles.empty())
        shown.current = made.circles.back();
}

const std::vector<TemplateSyntax>& TemplateSyntaxes() {
    static const std::vector<TemplateSyntax> syntaxes = {
        {"apollonian", "A B C [G]", "-1 2 2 5"},   {"steiner", "N [SHIFT]", "8 0"},
        {"pappus", "N [RATIO]", "6 0.6"},          {"doyle", "P Q [STEPS]", "5 7 24"},
        {"motion", "KIND [AMOUNT...]", "elliptic 2"}, {"group", "K D", "3 4"},
    };
    return syntaxes;
}
