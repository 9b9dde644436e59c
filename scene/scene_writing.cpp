/*
 * Builds the head as one string and passes it to `write` ahead of the records, so a file and an
 * in-memory text come from the same path.
 */
#include "scene/scene_writing.h"

#include "scene/scene_lines.h"
#include "scene/scene_mode.h"
#include "text/conversions.h"

std::string SceneHead(const Scene& scene, char separator, WorkerPool& pool) {
    std::string text;
    for (const std::string& line :
         {std::string(kHeader), std::string(kGlobalLine), FloatToStr(PlainColour(scene.windowColour)),
          std::string(kGlobalLine), IntToStr(scene.secondGlobal), std::string(kGlobalLine), IntToStr(scene.moverCount)})
        text += line + "\r\n";
    // The pair must follow the three fixed ones, since a reload takes the mode from the fourth
    // global text only.
    if (const std::optional<std::string> mode = ModePairFor(scene.circles, scene.pathTotal, separator, pool))
        text += std::string(kGlobalLine) + "\r\n" + *mode + "\r\n";
    return text;
}

void WriteScene(const Scene& scene, char separator,
                const std::function<void(const char* bytes, std::size_t size)>& write, WorkerPool& pool,
                const RecordWriting& how) {
    const std::string head = SceneHead(scene, separator, pool);
    write(head.data(), head.size());
    WriteRecords(scene.circles, separator, write, pool, how);
}

std::string SceneText(const Scene& scene, char separator, WorkerPool& pool) {
    std::string text;
    // Appending needs no lock because `write` is called one call at a time, though on any pool
    // thread.
    WriteScene(scene, separator, [&text](const char* bytes, std::size_t size) { text.append(bytes, size); }, pool);
    return text;
}
