/*
 * Compares and prints scenes by walking their fields through one visitor, and builds the first
 * scene. For each field of one scene, FirstDifferentField walks the other to find the field of the
 * same name and compares the pair with the Same overload for its type; equality is an empty answer
 * from it. Printing walks the fields once and picks a Print overload in the same way.
 */
#include "scene/scene.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
// A NaN coordinate equals itself here, and 0 differs from -0: two scenes are
// the same when every field holds the same bits.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const circle& a, const circle& b) {
    return Same(a.centre.x, b.centre.x) && Same(a.centre.y, b.centre.y) && Same(a.radius, b.radius) &&
           a.colour == b.colour && a.fill == b.fill && a.path == b.path;
}
bool Same(const std::deque<circle>& a, const std::deque<circle>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const circle& x, const circle& y) {
               return Same(x, y);
           });
}
// Chosen over the array template for lineBuffer, so bytes after the NUL count too.
bool Same(const char (&a)[200], const char (&b)[200]) { return std::memcmp(a, b, sizeof a) == 0; }
template <class T, std::size_t N>
bool Same(const T (&a)[N], const T (&b)[N]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b), [](const T& x, const T& y) { return Same(x, y); });
}

template <class T>
void Print(std::ostream& out, const T& value) {
    out << value;
}
// Stops at the NUL, so scenes that differ only in the bytes after it are unequal yet print alike.
void Print(std::ostream& out, const char (&text)[200]) { out << '"' << text << '"'; }
void Print(std::ostream& out, const std::string& text) { out << '"' << text << '"'; }
template <class T, std::size_t N>
void Print(std::ostream& out, const T (&values)[N]) {
    out << '[';
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            out << ", ";
        Print(out, values[i]);
    }
    out << ']';
}
template <class T>
void Print(std::ostream& out, const std::deque<T>& values) {
    out << values.size() << " [";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out << ", ";
        Print(out, values[i]);
    }
    out << ']';
}

}  // namespace

std::string FirstDifferentField(const Scene& a, const Scene& b) {
    std::string first;
    // The fields of b in the same order, by name.
    ForEachSceneField(a, [&](const char* name, const auto& value) {
        // The visitor cannot end the walk, so later fields are passed over once one is found.
        if (!first.empty())
            return;
        ForEachSceneField(b, [&](const char* other, const auto& otherValue) {
            // Every pair of fields is compiled, and Same takes two of one type. Type alone is not
            // enough: moverCount and pathDigit share one, so the names decide.
            if constexpr (std::is_same_v<decltype(value), decltype(otherValue)>) {
                if (std::strcmp(name, other) == 0 && !Same(value, otherValue))
                    first = name;
            }
        });
    });
    return first;
}

bool operator==(const Scene& a, const Scene& b) { return FirstDifferentField(a, b).empty(); }

std::ostream& operator<<(std::ostream& out, const Scene& scene) {
    out << "Scene{";
    bool firstField = true;
    ForEachSceneField(scene, [&](const char* name, const auto& value) {
        out << (firstField ? "" : ", ") << name << " = ";
        Print(out, value);
        firstField = false;
    });
    return out << '}';
}

Scene StartingScene() {
    // Fields not set here keep the initial values that Scene gives them, and movers[2] and
    // movers[3] stay default-built.
    Scene scene;
    scene.moverCount = 2;
    scene.secondGlobal = 1;
    scene.pathDigit = 0;
    scene.forward = true;
    scene.clearEachTick = false;
    // Exactly representable in single precision, so a failed conversion
    // compares equal to it.
    scene.badNumber = -10000000.0f;
    // Placeholders until "go" copies the first circles of the list.
    scene.movers[0] = circle(0, 300, 500);
    scene.movers[1] = circle(5, 300, 500);
    return scene;
}
