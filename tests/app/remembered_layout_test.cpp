// The circles panel's open or closed state and the status line's on or off
// are remembered from one run to the next, in settings of the test's own
// folder (never the user's): toggled, then a new window reading the same
// settings shows them again; missing or garbled values are the defaults.

#include "support/context_menu.h"
#include "support/test_folder.h"
#include "support/window_fixture.h"

#include "app/remembered_layout.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <memory>
#include <ostream>
#include <string>

namespace {

class RememberedLayoutTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.IsValid());
        StartAgain();
    }
    void TearDown() override {
        WindowTest::TearDown();
        settings.reset();
    }
    std::string SettingsFile() const { return folder.Path("Orbivane.conf"); }

    // The program started anew: a new window over the settings the last one
    // left.
    void StartAgain() {
        if (window != nullptr)
            WindowTest::TearDown();
        settings.reset();
        WindowTest::SetUp();
        settings = std::make_unique<QSettings>(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
        RememberLayout(form(), *settings);
        // The panel opens once the window has been exposed.
        QApplication::processEvents();
    }
    void PressF2() {
        form().Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
        QTest::keyClick(form().Widget()->windowHandle(), Qt::Key_F2);
    }
    void ChooseStatusLine() {
        QMenu* menu = RightPress(form().Widget(), QPoint(600, 200));
        ASSERT_NE(menu, nullptr);
        Choose(menu, "Status line");
    }

    TestFolder folder;
    std::unique_ptr<QSettings> settings;
};

TEST_F(RememberedLayoutTest, TheFirstRunShowsNeitherAndWritesNothing) {
    EXPECT_FALSE(form().CirclesPanelShown());
    EXPECT_FALSE(form().StatusLineShown());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsFile())));
}

TEST_F(RememberedLayoutTest, WhatWasToggledShowsAgainAfterARestart) {
    const int formHeight = form().ClientHeight();
    PressF2();
    ChooseStatusLine();
    ASSERT_TRUE(form().CirclesPanelShown());
    ASSERT_TRUE(form().StatusLineShown());

    StartAgain();
    EXPECT_TRUE(form().CirclesPanelShown());
    EXPECT_TRUE(form().StatusLineShown());
    EXPECT_EQ(form().ClientHeight(), formHeight + form().statusLine->Height());
    EXPECT_GT(form().panel->View().window()->x(), form().Widget()->x()) << "beside the window";

    // Only the status line turned off this time.
    ChooseStatusLine();
    StartAgain();
    EXPECT_TRUE(form().CirclesPanelShown());
    EXPECT_FALSE(form().StatusLineShown());
    EXPECT_EQ(form().ClientHeight(), formHeight);

    PressF2();
    StartAgain();
    EXPECT_FALSE(form().CirclesPanelShown());
    EXPECT_FALSE(form().StatusLineShown());
}

TEST_F(RememberedLayoutTest, ThePanelClosedByItsCloseButtonIsRememberedClosed) {
    PressF2();
    ASSERT_TRUE(form().CirclesPanelShown());
    form().panel->View().window()->close();
    EXPECT_FALSE(form().CirclesPanelShown());
    EXPECT_FALSE(ReadLayout(*settings).circlesPanel);
    StartAgain();
    EXPECT_FALSE(form().CirclesPanelShown());
}

// Settings files as a crash, another version or a hand's edit may leave
// them.
struct FileRow {
    const char* name;
    const char* contents;
    RememberedLayout read;
};

std::ostream& operator<<(std::ostream& out, const FileRow& row) { return out << row.name; }

class SettingsFileTest : public ::testing::TestWithParam<FileRow> {};

TEST_P(SettingsFileTest, ReadsTrueAndFalseAndTakesAnythingElseForOff) {
    TestFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const QString path = QString::fromStdString(folder.Path("Orbivane.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().contents);
    file.close();
    const RememberedLayout read = ReadLayout(QSettings(path, QSettings::IniFormat));
    EXPECT_EQ(read.circlesPanel, GetParam().read.circlesPanel);
    EXPECT_EQ(read.statusLine, GetParam().read.statusLine);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileTest,
    ::testing::Values(FileRow{"Empty", "", {false, false}},
                      FileRow{"BothOn", "[window]\ncirclesPanel=true\nstatusLine=true\n", {true, true}},
                      FileRow{"BothOff", "[window]\ncirclesPanel=false\nstatusLine=false\n", {false, false}},
                      FileRow{"OneMissing", "[window]\nstatusLine=true\n", {false, true}},
                      FileRow{"OtherWords", "[window]\ncirclesPanel=yes\nstatusLine=1\n", {false, false}},
                      FileRow{"OtherCase", "[window]\ncirclesPanel=True\nstatusLine=TRUE\n", {false, false}},
                      FileRow{"Lists", "[window]\ncirclesPanel=true, true\nstatusLine=@Invalid()\n", {false, false}},
                      FileRow{"OutsideTheSection", "circlesPanel=true\nstatusLine=true\n", {false, false}},
                      FileRow{"NotText", "\x01\xff\xfe[window\x00\nstatusLine", {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A garbled file gives the defaults in the window too, and the next change
// writes sound values over it.
TEST_F(RememberedLayoutTest, AGarbledFileShowsTheDefaultsAndIsWrittenAnew) {
    settings.reset();
    WindowTest::TearDown();
    QFile file(QString::fromStdString(SettingsFile()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[window]\ncirclesPanel=maybe\nstatusLine=2\n");
    file.close();
    StartAgain();
    EXPECT_FALSE(form().CirclesPanelShown());
    EXPECT_FALSE(form().StatusLineShown());
    ChooseStatusLine();
    const RememberedLayout read = ReadLayout(QSettings(QString::fromStdString(SettingsFile()), QSettings::IniFormat));
    EXPECT_FALSE(read.circlesPanel);
    EXPECT_TRUE(read.statusLine);
}

}  // namespace
