/*
 * Asks the user for a template and its parameter words in a modal dialog, unless another seam is
 * installed. Each change of template or words goes through one redraw step, which calls the
 * caller's preview function and enables OK only if that returned without an exception. The
 * accepted choice is read from the same two widgets the preview reads. The installed seam is a
 * plain global pointer, so whoever installs one must keep it alive until it is replaced.
 */
#include "ui/template_dialog.h"

#include "text/exceptions.h"
#include "ui/qt_values.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <new>

namespace {

// The preview's size in the dialog.
constexpr int kPreviewWidth = 360;
constexpr int kPreviewHeight = 240;

class QtTemplateDialog : public TemplateDialogSeam {
public:
    std::optional<TemplateChoice> ChooseTemplate(const std::vector<TemplateKind>& kinds, const TemplateChoice& initial,
                                                 const TemplatePreview& preview) override {
        // Over the window it belongs to, without minimise or maximise buttons.
        QDialog dialog(QApplication::activeWindow(),
                       Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        dialog.setWindowTitle(QStringLiteral("New from template"));
        auto* form = new QFormLayout(&dialog);
        auto* names = new QComboBox(&dialog);
        // The visible text joins name and synopsis, so the bare name travels as item data, which
        // is what the choice is read from.
        for (const TemplateKind& kind : kinds)
            names->addItem(FromLatin1(kind.name + "  " + kind.synopsis), FromLatin1(kind.name));
        auto* words = new QLineEdit(&dialog);
        auto* picture = new QLabel(&dialog);
        picture->setFixedSize(kPreviewWidth, kPreviewHeight);
        picture->setAlignment(Qt::AlignCenter);
        picture->setWordWrap(true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        form->addRow(QStringLiteral("Template:"), names);
        form->addRow(QStringLiteral("Parameters:"), words);
        form->addRow(picture);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

        const auto choice = [&] {
            return TemplateChoice{names->currentData().toString().toStdString(), words->text().toStdString()};
        };
        // Exceptions from the preview end here, because this also runs inside Qt signal handlers,
        // which they must not leave.
        const auto redraw = [&] {
            bool made = false;
            try {
                const QImage image = preview(choice(), picture->size());
                picture->setPixmap(QPixmap::fromImage(image));
                made = true;
            } catch (const Exception& error) {
                picture->setPixmap(QPixmap());
                picture->setText(FromLatin1(error.Message() + "."));
            } catch (const std::bad_alloc&) {
                picture->setPixmap(QPixmap());
                picture->setText(QStringLiteral("Out of memory."));
            }
            buttons->button(QDialogButtonBox::Ok)->setEnabled(made);
        };
        // Selection and words are set before the signals are connected; otherwise selecting the
        // initial template would replace its words with the defaults. An unknown name leaves the
        // first entry selected.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i].name == initial.name)
                names->setCurrentIndex(static_cast<int>(i));
        words->setText(FromLatin1(initial.words));
        QObject::connect(names, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
            if (index >= 0 && static_cast<std::size_t>(index) < kinds.size())
                words->setText(FromLatin1(kinds[static_cast<std::size_t>(index)].defaults));
            // Needed even after setText, which emits textChanged only if the text differs: two
            // templates with equal defaults would otherwise keep the old picture.
            redraw();
        });
        QObject::connect(words, &QLineEdit::textChanged, &dialog, [&] { redraw(); });
        redraw();
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return choice();
    }
};

TemplateDialogSeam* installedSeam = nullptr;

}  // namespace

void InstallTemplateDialogSeam(TemplateDialogSeam* seam) { installedSeam = seam; }

TemplateDialogSeam& CurrentTemplateDialogSeam() {
    static QtTemplateDialog real;
    return installedSeam ? *installedSeam : real;
}
