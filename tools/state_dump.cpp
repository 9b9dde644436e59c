/*
 * Writes the form's state as lines of text, a name followed by its value, then the movers and the
 * circles, each with its index.
 */
#include "tools/state_dump.h"

#include "app/Unit1.h"

#include <charconv>
#include <string>

namespace {

// As C's %.17g prints it, but always with '.', whatever the process locale
// (Qt sets it from the environment).
std::string Exact(double value) {
    // The longest result has 24 characters: a sign, 17 digits, a point and an exponent such as
    // e-308.
    char text[32];
    // 0.1 becomes 0.10000000000000001. to_chars writes no closing NUL, so the string is built from
    // both ends.
    char* const end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    return std::string(text, end);
}

std::string Place(const circle& c) {
    return Exact(c.centre.x) + " " + Exact(c.centre.y) + " " + Exact(c.radius);
}

}  // namespace

void DumpState(const TForm1& form, std::ostream& out) {
    const Scene& scene = form.scene;
    out << "running " << form.running << "\n"
        << "timer " << form.Timer1->Enabled() << "\n"
        << "interval " << form.Timer1->Interval() << "\n"
        << "forward " << scene.forward << "\n"
        << "clear " << scene.clearEachTick << "\n"
        << "moverCount " << scene.moverCount << "\n"
        << "pathTotal " << scene.pathTotal << "\n"
        << "colour " << scene.windowColour << "\n"
        << "swatch " << form.Label2->Color() << "\n"
        << "movers\n";
    // All four are written, whatever moverCount says.
    for (int i = 0; i < 4; ++i) out << "m " << i << " " << Place(scene.movers[i]) << "\n";
    out << "circles " << scene.circles.size() << "\n";
    for (std::size_t i = 0; i < scene.circles.size(); ++i) {
        const circle& c = scene.circles[i];
        // The path comes last, so blanks in it cannot be confused with the fields before it.
        out << "c " << i << " " << Place(c) << " " << c.colour << " " << c.fill << " path=" << c.path << "\n";
    }
    // Closes the dump and flushes it, so a reader can tell that it is complete.
    out << "end" << std::endl;
}
