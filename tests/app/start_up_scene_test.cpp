#include "app/start_up_scene.h"
#include "support/window_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <string>

namespace {

// A white window (the colour start-up already has, so the load itself asks
// for no repaint) with one circle read before a bad radius stops the load.
const char kStoppedScene[] =
    "KIRO C++v.1\nglobal\n16777215\nglobal\n1\nglobal\n2\n"
    "circle:\n40\n100\n80\n255\n-1\n\n"
    "circle:\nabc\n";

class StartUpSceneTest : public WindowTest {
protected:
    // The scene opened as start-up opens it, then the message loop's rounds
    // until the load has run and what it asked for is done.
    void OpenAndSettle(const std::string& path) {
        OpenSceneWhenShown(form(), path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form().scene.circles.empty(); }, 5000));
        QCoreApplication::processEvents();
    }

    bool ShowsSomethingButTheBackground() {
        for (int y = 0; y < form().ClientHeight(); ++y)
            for (int x = 0; x < form().ClientWidth(); ++x)
                if (PixelAt(x, y) != Background())
                    return true;
        return false;
    }
};

// The window's first paint came before the scene: the scene must show
// without the user having to make the window repaint.
TEST_F(StartUpSceneTest, TheSceneShowsOnceLoaded) {
    OpenAndSettle(ORBIVANE_EXAMPLES "/rings.kro");
    EXPECT_TRUE(dialogs.ErrorTexts().empty());
    EXPECT_TRUE(ShowsSomethingButTheBackground());
}

TEST_F(StartUpSceneTest, ALoadStoppedByAnErrorShowsWhatWasReadBehindTheBox) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("stopped.kro").toStdString();
    std::ofstream(path, std::ios::binary) << kStoppedScene;

    OpenAndSettle(path);
    EXPECT_EQ(dialogs.ErrorTexts(), std::vector<std::string>{"'abc' is not a valid floating point value."});
    ASSERT_EQ(form().scene.circles.size(), 1u);
    EXPECT_EQ(PixelAt(100, 80), clRed) << "the filled circle read before the error";
}

}  // namespace
