#pragma once

// The window fixture with a fresh folder for the files a test writes, and
// "load" and "Save" pressed with the file dialog's answer.

#include "support/circle_builder.h"
#include "support/window_fixture.h"

#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

class SceneWindowTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "load" and "Save" pressed, the dialog answering with path, or
    // cancelled when there is none.
    void PressLoad(const std::optional<std::string>& path);
    void PressSave(const std::optional<std::string>& path);

    static std::string Fixture(const std::string& name);
    std::string InFolder(const std::string& name) const;
    // The names in the test's folder, sorted.
    std::vector<std::string> FolderEntries() const;

    static std::string ReadBytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::string& bytes);

    QTemporaryDir folder;

private:
    char savedSeparator_ = '.';
};
