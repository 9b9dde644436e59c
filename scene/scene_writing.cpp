#include "scene/scene_writing.h"

#include "scene/scene_lines.h"
#include "text/conversions.h"

std::string SceneHead(const Scene& scene) {
    std::string text;
    for (const std::string& line :
         {std::string(kHeader), std::string(kGlobalLine), FloatToStr(PlainColour(scene.windowColour)),
          std::string(kGlobalLine), IntToStr(scene.secondGlobal), std::string(kGlobalLine), IntToStr(scene.moverCount)})
        text += line + "\r\n";
    return text;
}

void WriteScene(const Scene& scene, char separator,
                const std::function<void(const char* bytes, std::size_t size)>& write, const RecordWriting& how) {
    const std::string head = SceneHead(scene);
    write(head.data(), head.size());
    WriteRecords(scene.circles, separator, write, how);
}
