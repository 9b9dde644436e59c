// "New from template..." in the window: the dialog lists every template with
// its words, previews a choice as the picture its scene makes (or the reason
// it makes none), and OK shows the scene as the batch tool's action does.

#include "support/context_menu.h"
#include "support/window_fixture.h"

#include "app/drawing_area.h"
#include "templates/template_words.h"
#include "text/exceptions.h"
#include "ui/template_dialog.h"

#include <QImage>

#include <algorithm>
#include <deque>

#include <optional>
#include <string>
#include <vector>

namespace {

// Answers with `answer`, after trying the preview on it and on `refused`.
class FakeTemplateDialog : public TemplateDialogSeam {
public:
    std::optional<TemplateChoice> ChooseTemplate(const std::vector<TemplateKind>& kinds, const TemplateChoice& initial,
                                                 const TemplatePreview& preview) override {
        shownKinds = kinds;
        initials.push_back(initial);
        if (answer)
            previewed = preview(*answer, QSize(120, 80));
        try {
            preview(refused, QSize(120, 80));
        } catch (const Exception& error) {
            refusal = error.Message();
        }
        return answer;
    }

    std::optional<TemplateChoice> answer;
    TemplateChoice refused{"steiner", "2"};
    std::vector<TemplateKind> shownKinds;
    std::vector<TemplateChoice> initials;
    QImage previewed;
    std::string refusal;
};

class TemplateDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        InstallTemplateDialogSeam(&templates);
    }
    void TearDown() override {
        InstallTemplateDialogSeam(nullptr);
        WindowTest::TearDown();
    }
    void ChooseFromTheMenu() {
        QMenu* menu = RightPress(form().Widget(), QPoint(5, 5));
        ASSERT_NE(menu, nullptr);
        Choose(menu, "New from template...");
    }

    FakeTemplateDialog templates;
};

TEST_F(TemplateDialogTest, OkShowsTheTemplatesSceneAsTheBatchToolMakesIt) {
    templates.answer = TemplateChoice{"apollonian", "-11 21 24 3"};
    ChooseFromTheMenu();

    const DrawingArea area = DrawingAreaOf(form());
    const Scene made =
        TemplateFromWords("apollonian", "-11 21 24 3", TemplateArea{double(area.width), double(area.height)});
    EXPECT_EQ(form().scene.circles, made.circles);
    EXPECT_EQ(form().scene.moverCount, made.moverCount);
    EXPECT_EQ(form().Color(), made.windowColour);
    EXPECT_EQ(templates.previewed.size(), QSize(120, 80));
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
}

TEST_F(TemplateDialogTest, ListsEveryTemplateAndOpensWithTheOneChosenLast) {
    templates.answer = TemplateChoice{"steiner", "12 0.5"};
    ChooseFromTheMenu();
    std::vector<std::string> names;
    for (const TemplateKind& kind : templates.shownKinds)
        names.push_back(kind.name);
    EXPECT_EQ(names, (std::vector<std::string>{"apollonian", "steiner", "pappus", "doyle", "motion", "group",
                                               "group-tangent", "group-of"}));
    // Every template's own words make a scene, but group-of's, with nothing
    // selected, name no mirrors.
    const DrawingArea area = DrawingAreaOf(form());
    for (const TemplateKind& kind : templates.shownKinds) {
        if (kind.name != "group-of") {
            EXPECT_NO_THROW(
                TemplateFromWords(kind.name, kind.defaults, TemplateArea{double(area.width), double(area.height)}))
                << kind.name;
        }
    }

    templates.answer.reset();
    ChooseFromTheMenu();
    ASSERT_EQ(templates.initials.size(), 2u);
    EXPECT_EQ(templates.initials[1], (TemplateChoice{"steiner", "12 0.5"}));
}

// With circles selected, the dialog opens on the group of those mirrors; OK
// makes it from the scene's circles at those places.
TEST_F(TemplateDialogTest, OpensOnTheGroupOfTheSelectedCircles) {
    const std::deque<circle> shown = {circle(10, 20, 30), circle(300, 200, 40), circle(420, 260, 90),
                                      circle(380, 150, 30)};
    SetScene(shown);
    form().editor.Select({3, 1, 2});
    templates.answer = TemplateChoice{"group-of", "4 1 2 3"};
    ChooseFromTheMenu();
    ASSERT_EQ(templates.initials.size(), 1u);
    EXPECT_EQ(templates.initials[0], (TemplateChoice{"group-of", "4 1 2 3"}));
    const auto given = std::find_if(templates.shownKinds.begin(), templates.shownKinds.end(),
                                    [](const TemplateKind& kind) { return kind.name == "group-of"; });
    ASSERT_NE(given, templates.shownKinds.end());
    EXPECT_EQ(given->defaults, "4 1 2 3");

    const DrawingArea area = DrawingAreaOf(form());
    const Scene made = TemplateFromWords("group-of", "4 1 2 3", TemplateArea{double(area.width), double(area.height)},
                                         shown);
    EXPECT_EQ(form().scene.circles, made.circles);
    EXPECT_EQ(dialogs.errorBoxes, std::vector<ErrorBox>{});
}

// The preview says why words make no scene; cancelled, the scene stays.
TEST_F(TemplateDialogTest, APreviewRefusesWhatMakesNoSceneAndCancelKeepsTheScene) {
    SetScene({circle(10, 20, 30)});
    ChooseFromTheMenu();
    EXPECT_EQ(templates.refusal, "A Steiner chain has from 3 to 60 circles");
    EXPECT_EQ(form().scene.circles, std::deque<circle>{circle(10, 20, 30)});
}

}  // namespace
