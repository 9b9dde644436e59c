/*
 * Carries two window switches between the settings store and the form. RememberLayout reads them
 * once and applies them, then leaves a callback on the form that writes both back at each reported
 * change.
 */
#include "app/remembered_layout.h"

#include "app/Unit1.h"

#include <QSettings>
#include <QVariant>

namespace {

constexpr const char* kPanelKey = "window/circlesPanel";
constexpr const char* kStatusLineKey = "window/statusLine";

// QVariant's own toBool() takes any text but "0" and "false" for true.
bool ReadSwitch(const QSettings& settings, const char* key) {
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // An INI store hands back text, so only an exact "true" counts: "1" or "True" reads as off.
    return value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("true");
}

}  // namespace

RememberedLayout ReadLayout(const QSettings& settings) {
    return {ReadSwitch(settings, kPanelKey), ReadSwitch(settings, kStatusLineKey)};
}

void WriteLayout(QSettings& settings, const RememberedLayout& layout) {
    settings.setValue(kPanelKey, layout.circlesPanel);
    settings.setValue(kStatusLineKey, layout.statusLine);
    // Kept at once: a program that ends abruptly has still remembered.
    settings.sync();
}

void RememberLayout(TForm1& form, QSettings& settings) {
    const RememberedLayout layout = ReadLayout(settings);
    form.ShowStatusLine(layout.statusLine);
    if (layout.circlesPanel)
        form.WhenFirstExposed([&form] { form.ShowCirclesPanel(true); });
    // Set after the stored status line is applied: ShowStatusLine calls it, and would write the
    // panel as closed before it has had a chance to open.
    form.layoutChanged = [&form, &settings] {
        WriteLayout(settings, {form.CirclesPanelShown(), form.StatusLineShown()});
    };
}
