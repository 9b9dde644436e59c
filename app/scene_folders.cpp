#include "app/scene_folders.h"

#include "app/Unit1.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

bool IsFolder(const std::filesystem::path& path) {
    // With an error code, a path that is missing or can't be examined counts as no folder instead
    // of throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// Works on the text alone: /opt/bin/../share becomes /opt/share, with symbolic links left
// unresolved.
std::string Normal(const std::filesystem::path& path) { return path.lexically_normal().string(); }

}  // namespace

std::string ExamplesFolder(const std::string& programFolder, const std::string& sourceExamples) {
    const std::filesystem::path installed =
        std::filesystem::path(programFolder) / ".." / "share" / "orbivane" / "examples";
    // An empty programFolder would make the candidate ../share/..., relative to the current
    // folder.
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

namespace {

// The file dialogs go on from the scene in the window: Open from `shown`,
// Save As with `saveAs`; the title names `shown`.
void KeepFileNames(TForm1& form, const std::string& shown, const std::string& saveAs) {
    form.sceneName = shown;
    form.UpdateTitle();
    const auto normal = [](const std::string& name) {
        std::error_code failed;
        std::filesystem::path path = std::filesystem::absolute(name, failed);
        if (failed)
            path = name;
        return Normal(path);
    };
    const std::string opened = normal(shown);
    form.OpenDialog1->SetInitialDir(Normal(std::filesystem::path(opened).parent_path()));
    form.OpenDialog1->SetFileName(opened);
    const std::string saved = normal(saveAs);
    form.SaveDialog1->SetInitialDir(Normal(std::filesystem::path(saved).parent_path()));
    form.SaveDialog1->SetFileName(saved);
}

}  // namespace

void TForm1::KeepSceneName(const std::string& FileName) { KeepFileNames(*this, FileName, FileName); }

// Save offers the scene's own file beside the picture, never the picture
// itself, which would be written over with scene text.
void TForm1::KeepPictureName(const std::string& FileName) {
    KeepFileNames(*this, FileName, std::filesystem::path(FileName).replace_extension(".kro").string());
}
