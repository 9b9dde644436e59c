#include "app/Unit1.h"

#include "app/drawing_area.h"
#include "app/held_timer.h"
#include "export/scene_view.h"
#include "export/still_rendering.h"
#include "templates/template_words.h"
#include "ui/template_dialog.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

void TForm1::ShowTemplate(const Scene& made) {
    Timer1->SetEnabled(false);
    if (!MaySetSceneAside())
        return;
    ChangeScene("Template", [&](Scene& s) { TakeTemplate(s, made); });
    KeepNewScene();
    SetColor(scene.windowColour);
    Invalidate();
}

// "New from template...": the template and its words chosen over a live
// preview of the drawing area's shape, then the scene made as a load makes
// one. With circles selected in edit mode, the dialog opens on the group of
// those circles as mirrors. The animation waits while the dialog is open.
void TForm1::NewFromTemplate(TObject* /*Sender*/) {
    const HeldTimer held(*Timer1);
    const DrawingArea area = DrawingAreaOf(*this);
    std::vector<std::size_t> selected = editor.Selection();
    std::sort(selected.begin(), selected.end());
    std::string selectedMirrors = kGivenGroupSyntax.defaults;
    for (std::size_t place : selected)
        selectedMirrors += " " + std::to_string(place);
    std::vector<TemplateKind> kinds;
    for (const TemplateSyntax& syntax : TemplateSyntaxes())
        kinds.push_back({syntax.name, syntax.synopsis,
                         std::string_view(syntax.name) == kGivenGroupSyntax.name ? selectedMirrors
                                                                                  : syntax.defaults});
    const TemplateChoice initial =
        selected.empty() ? nextTemplate : TemplateChoice{kGivenGroupSyntax.name, selectedMirrors};
    const TemplatePreview preview = [&](const TemplateChoice& choice, QSize size) {
        const Scene made = TemplateFromWords(choice.name, choice.words,
                                             TemplateArea{double(area.width), double(area.height)}, scene.circles);
        const ViewFit fit = FitView(SceneRect{0, 0, double(area.width), double(area.height)}, size.width(),
                                    size.height());
        return RenderStill(made.circles, made.windowColour, fit, size.width(), size.height(), canvas->Pool());
    };
    const std::optional<TemplateChoice> choice = CurrentTemplateDialogSeam().ChooseTemplate(kinds, initial, preview);
    if (!choice)
        return;
    nextTemplate = *choice;
    ShowTemplate(TemplateFromWords(choice->name, choice->words, TemplateArea{double(area.width), double(area.height)},
                                   scene.circles));
}
