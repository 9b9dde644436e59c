/*
 * Saves the scene under the name chosen in the save dialog, in the line order ReadScene expects:
 * the header, three texts each after a "global" line, then seven lines for each circle. The timer
 * stops before the dialog opens, and a cancelled dialog returns before the file is opened. The
 * writer is closed before Commit, and the name is kept last.
 */
#include "app/Unit1.h"

#include "platform/colors.h"
#include "platform/conversions.h"
#include "platform/replacing_file.h"
#include "platform/text_writer.h"

#include <string>

namespace {

// One scene file: every line ended by a line end (CR LF in text mode).
class SceneWriter {
public:
    explicit SceneWriter(ReplacingFile& file) : stream_(file) {}

    void WriteLine(const std::string& text) {
        stream_.Write(text);
        stream_.Write("\n");
    }

    void Close() { stream_.Close(); }

private:
    TextWriter stream_;
};

}  // namespace

void TForm1::Button5Click(TObject*) {
    Timer1->SetEnabled(false);
    SaveDialog1->SetDefaultExt("kro");
    SaveDialog1->SetFilter("*.kro |*.kro");
    SaveDialog1->SetOptions(SaveDialog1->Options() | ofOverwritePrompt);
    if (!SaveDialog1->Execute())
        return;

    ReplacingFile file(SaveDialog1->FileName());
    file.Open();
    SceneWriter writer(file);
    writer.WriteLine("KIRO C++v.1");
    writer.WriteLine("global");
    writer.WriteLine(FloatToStr(ColorToRGB(Color())));
    writer.WriteLine("global");
    writer.WriteLine(IntToStr(secondGlobal));
    writer.WriteLine("global");
    writer.WriteLine(IntToStr(moverCount));
    for (std::size_t i = 0; i < circles.size(); ++i) {
        // The copy goes into `current`, which outlives the loop, so a save leaves the last circle
        // there; an empty list leaves it untouched.
        current = circles[i];
        writer.WriteLine("circle:");
        writer.WriteLine(FloatToStr(current.radius));
        writer.WriteLine(FloatToStr(current.centre.x));
        writer.WriteLine(FloatToStr(current.centre.y));
        writer.WriteLine(IntToStr(current.colour));
        writer.WriteLine(BoolToStr(current.fill));
        writer.WriteLine(current.path);
    }
    writer.Close();
    file.Commit();
    KeepSceneName(SaveDialog1->FileName());
}
