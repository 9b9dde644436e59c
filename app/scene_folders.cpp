#include "app/scene_folders.h"

#include "app/Unit1.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

std::string Normal(const std::filesystem::path& path) { return path.lexically_normal().string(); }

}  // namespace

std::string ExamplesFolder(const std::string& programFolder, const std::string& sourceExamples) {
    const std::filesystem::path installed =
        std::filesystem::path(programFolder) / ".." / "share" / "orbivane" / "examples";
    if (!programFolder.empty() && IsFolder(installed))
        return Normal(installed);
    if (!sourceExamples.empty() && IsFolder(sourceExamples))
        return Normal(sourceExamples);
    return "";
}

std::string ExamplesFolderOfThisProgram() {
    return ExamplesFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                          ORBIVANE_SOURCE_EXAMPLES);
}

// The file dialogs go on from the scene in the window: Open in its folder,
// Save As with its name.
void TForm1::KeepSceneName(const std::string& FileName) {
    sceneName = FileName;
    UpdateTitle();
    std::error_code failed;
    std::filesystem::path path = std::filesystem::absolute(FileName, failed);
    if (failed)
        path = FileName;
    const std::string name = Normal(path);
    const std::string folder = Normal(std::filesystem::path(name).parent_path());
    OpenDialog1->SetInitialDir(folder);
    OpenDialog1->SetFileName(name);
    SaveDialog1->SetInitialDir(folder);
    SaveDialog1->SetFileName(name);
}
