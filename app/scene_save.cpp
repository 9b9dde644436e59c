#include "app/Unit1.h"

#include "values/colour.h"
#include "text/conversions.h"
#include "io/replacing_file.h"
#include "scene/saved_records.h"
#include "scene/scene_lines.h"

#include <string>

namespace {

// The header and the three global pairs, each line ended by CR LF.
std::string HeadLines(const std::string& colour, std::int32_t secondGlobal, std::int32_t moverCount) {
    std::string text;
    for (const std::string& line : {std::string(kHeader), std::string(kGlobalLine), colour, std::string(kGlobalLine),
                                    IntToStr(secondGlobal), std::string(kGlobalLine), IntToStr(moverCount)})
        text += line + "\r\n";
    return text;
}

}  // namespace

// "Save": write the scene to a chosen file, replacing it only when complete.
void TForm1::Button5Click(TObject*) {
    Timer1->SetEnabled(false);
    SaveDialog1->SetDefaultExt("kro");
    SaveDialog1->SetFilter("*.kro |*.kro");
    SaveDialog1->SetOptions(SaveDialog1->Options() | ofOverwritePrompt);
    if (!SaveDialog1->Execute())
        return;

    ReplacingFile file(SaveDialog1->FileName());
    file.Open();
    const std::string head = HeadLines(FloatToStr(ColorToRGB(Color())), secondGlobal, moverCount);
    file.Write(head.data(), head.size());
    WriteRecords(circles, DecimalSeparator(),
                 [&file](const char* bytes, std::size_t size) { file.Write(bytes, size); });
    if (!circles.empty())
        current = circles.back();
    file.Commit();
    KeepSceneName(SaveDialog1->FileName());
}
