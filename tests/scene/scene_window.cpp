#include "scene_window.h"

#include "platform/conversions.h"

#include <QDir>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

std::ostream& operator<<(std::ostream& out, const FileRequest& request) {
    return out << (request.forSaving ? "save" : "open") << " dialog, filter \"" << request.filter
               << "\", default extension \"" << request.defaultExt << "\", options " << request.options;
}

std::optional<std::string> ScriptedDialogs::ChooseFile(const TOpenDialog& dialog, bool forSaving) {
    fileRequests.push_back({forSaving, dialog.Filter(), dialog.DefaultExt(), dialog.Options()});
    if (fileAnswers.empty())
        return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::ConfirmOverwrite(const std::string& path) {
    overwriteQuestions.push_back(path);
    return overwriteAnswer;
}

std::optional<TColor> ScriptedDialogs::ChooseColor(TColor) { return std::nullopt; }

void ScriptedDialogs::ShowErrorBox(const std::string& title, const std::string& text) {
    errorTitles.push_back(title);
    errorBoxes.push_back(text);
}

void SceneWindowTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    savedSeparator_ = DecimalSeparator();
    InstallDialogSeam(&dialogs);
    application = std::make_unique<TApplication>();
    application->Initialize();
    application->CreateForm(Form1);
    window = Form1;
}

void SceneWindowTest::TearDown() {
    application.reset();
    window = nullptr;
    Form1 = nullptr;
    InstallDialogSeam(nullptr);
    SetDecimalSeparator(savedSeparator_);
}

void SceneWindowTest::PressLoad(const std::optional<std::string>& path) {
    dialogs.fileAnswers = {path};
    window->ToolButton4->Click();
}

void SceneWindowTest::PressSave(const std::optional<std::string>& path) {
    dialogs.fileAnswers = {path};
    window->Button5->Click();
}

std::string SceneWindowTest::Fixture(const std::string& name) {
    return std::string(ORBIVANE_FIXTURES) + "/scene/" + name;
}

std::string SceneWindowTest::InFolder(const std::string& name) const {
    return folder.filePath(QString::fromStdString(name)).toStdString();
}

std::vector<std::string> SceneWindowTest::FolderEntries() const {
    std::vector<std::string> names;
    const auto entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name);
    for (const auto& entry : entries)
        names.push_back(entry.toStdString());
    return names;
}

std::string SceneWindowTest::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SceneWindowTest::WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}
