/*
 * Drives the window's load and save buttons in tests and looks at the files they leave. Each test
 * works in its own folder. The file dialog's answer is queued before the button is clicked,
 * because the click runs the whole command. Files are read and written as raw bytes, so line ends
 * can be compared exactly.
 */
#include "scene_window.h"

#include "text/conversions.h"

#include <QDir>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

void SceneWindowTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    // The separator is shared by the whole process, so it is noted here and restored in TearDown;
    // otherwise one test's comma would reach the next.
    savedSeparator_ = DecimalSeparator();
    WindowTest::SetUp();
}

void SceneWindowTest::TearDown() {
    WindowTest::TearDown();
    SetDecimalSeparator(savedSeparator_);
}

void SceneWindowTest::PressLoad(const std::optional<std::string>& path) {
    // Replaces any answers left from an earlier press; nullopt means the user cancels.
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
    // Hidden and system entries are included so that a leftover temporary file or a FIFO shows up,
    // and sorting by name lets tests compare the whole list.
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
    // Buffered bytes may fail only when flushed, and the destructor would not report it.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}
