/*
 * Ties a scene load to the form's first exposure.
 */
#include "app/start_up_scene.h"

#include "app/Unit1.h"
#include "ui/application.h"

void OpenSceneWhenShown(TForm1& form, const std::string& path) {
    form.WhenFirstExposed([&form, path] {
        Application->HandleEvent([&form, &path] {
            // Comes first because an exception from LoadSceneFile would skip it.
            form.Invalidate();
            form.LoadSceneFile(path);
        });
    });
}
