#include "ui/dialogs.h"

#include "ui/qt_values.h"
#include "ui/screen_fit.h"

#include <QColorDialog>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QSize kFileDialogSize(880, 500);

// Every file dialog offers all files after the program's own filters, for
// a file named otherwise.
QStringList NameFilters(const std::string& filter) {
    QStringList filters;
    for (const std::string& nameFilter : FileDialogNameFilters(filter))
        filters << FromLatin1(nameFilter);
    filters << QStringLiteral("All files (*)");
    return filters;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HasExtension(const std::string& path) {
    const auto nameStart = path.find_last_of("/\\");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    return name.find('.') != std::string::npos;
}

// A path ending in a separator names a folder, not a file without an
// extension: it is passed on as typed, for the save to refuse.
bool NamesAFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

// The columns of the dialog's detail view at least as wide as their headings
// and a date of today, so that none of them shows cut; the name column takes
// what is left. A native dialog has no such view and sizes itself.
void WidenFileColumns(QFileDialog& chooser) {
    auto* view = chooser.findChild<QTreeView*>();
    if (view == nullptr)
        return;
    QHeaderView* header = view->header();
    const QFontMetrics metrics(view->font());
    const QString today = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const int contents = metrics.horizontalAdvance(today) + 2 * metrics.averageCharWidth();
    for (int section = 1; section < header->count(); ++section)
        header->resizeSection(section,
                              std::max({header->sectionSize(section), header->sectionSizeHint(section), contents}));
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(path), ignored);
}

// The dialogs a person answers.
class QtDialogSeam : public DialogSeam {
public:
    std::optional<std::string> ChooseFile(const TOpenDialog& dialog, bool forSaving) override {
        QFileDialog chooser;
        // The titles classic desktop file dialogs carry by default.
        chooser.setWindowTitle(forSaving ? QStringLiteral("Save As") : QStringLiteral("Open"));
        // Wide enough for the name, size, type and date columns side by side.
        chooser.setViewMode(QFileDialog::Detail);
        chooser.resize(FileDialogSize(AvailableScreenAreaOfTheActiveWindow()));
        WidenFileColumns(chooser);
        chooser.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        chooser.setFileMode(forSaving || !(dialog.Options() & ofFileMustExist) ? QFileDialog::AnyFile
                                                                               : QFileDialog::ExistingFile);
        // Replacing is asked through the seam, after the default extension.
        chooser.setOption(QFileDialog::DontConfirmOverwrite);
        chooser.setNameFilters(NameFilters(dialog.Filter()));
        chooser.setDefaultSuffix(FromLatin1(dialog.DefaultExt()));
        // A name typed without an extension takes that of the filter chosen
        // ("SVG picture (*.svg)"); all files take the default one.
        QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser, [&chooser, &dialog](const QString& chosen) {
            const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(chosen);
            chooser.setDefaultSuffix(pattern.hasMatch() ? pattern.captured(1) : FromLatin1(dialog.DefaultExt()));
        });
        if (!dialog.InitialDir().empty())
            chooser.setDirectory(QFile::decodeName(dialog.InitialDir().c_str()));
        if (!dialog.FileName().empty())
            chooser.selectFile(QFile::decodeName(dialog.FileName().c_str()));
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return std::nullopt;
        return QFile::encodeName(chooser.selectedFiles().front()).toStdString();
    }

    bool ConfirmOverwrite(const std::string& path) override {
        const QString text = QFile::decodeName(path.c_str()) + QStringLiteral(" already exists.\nDo you want to replace it?");
        return QMessageBox::question(nullptr, QStringLiteral("Confirm Save As"), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }

    std::optional<TColor> ChooseColor(TColor initial) override {
        const QColor chosen = QColorDialog::getColor(ToQColor(initial), nullptr, QStringLiteral("Color"));
        if (!chosen.isValid())
            return std::nullopt;
        return FromQColor(chosen);
    }

    void ShowErrorBox(const std::string& title, const std::string& text, const std::string& where) override {
        QMessageBox box(QMessageBox::Critical, FromLatin1(title), ErrorBoxQText(where.empty() ? text : text + "\n" + where),
                        QMessageBox::Ok);
        box.exec();
    }

    UnsavedAnswer AskToSaveChanges(const std::string& sceneName) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orbivane"),
                        QFile::decodeName(sceneName.c_str()) + QStringLiteral(" has changes that are not saved."),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setInformativeText(QStringLiteral("Save them?"));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return UnsavedAnswer::Save;
        case QMessageBox::Discard:
            return UnsavedAnswer::Discard;
        default:
            return UnsavedAnswer::Cancel;
        }
    }
};

DialogSeam* installedSeam = nullptr;

}  // namespace

QSize FileDialogSize(const QRect& available) {
    // Room for the window manager's frame around the dialog.
    const QSize frame(16, 39);
    if (available.isEmpty())
        return kFileDialogSize;
    return kFileDialogSize.boundedTo(available.size() - frame);
}

QString ErrorBoxQText(const std::string& text) {
    // File names in messages are the system's bytes: decode them as it does.
    // A NUL from a file's line would end the text on screen.
    QString shown = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return shown;
}

std::vector<std::string> FileDialogNameFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (auto bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start)) {
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(filter.substr(start));
    std::vector<std::string> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back(Trimmed(parts[i]) + " (" + Trimmed(parts[i + 1]) + ")");
    return filters;
}

void InstallDialogSeam(DialogSeam* seam) { installedSeam = seam; }

DialogSeam& CurrentDialogSeam() {
    static QtDialogSeam realDialogs;
    return installedSeam ? *installedSeam : realDialogs;
}

bool TOpenDialog::Execute() {
    DialogSeam& seam = CurrentDialogSeam();
    const std::string before = fileName_;
    for (;;) {
        const std::optional<std::string> chosen = seam.ChooseFile(*this, IsSaveDialog());
        if (!chosen) {
            fileName_ = before;
            return false;
        }
        std::string path = *chosen;
        if (IsSaveDialog() && !defaultExt_.empty() && !HasExtension(path) && !NamesAFolder(path))
            path += "." + defaultExt_;
        fileName_ = path;
        // Refusing to replace the file goes back to the dialog, with the
        // refused name in it, for another name.
        const bool asksToReplace = IsSaveDialog() && (options_ & ofOverwritePrompt) && FileExists(path);
        if (!asksToReplace || seam.ConfirmOverwrite(path))
            return true;
    }
}

bool TColorDialog::Execute() {
    const std::optional<TColor> chosen = CurrentDialogSeam().ChooseColor(color_);
    if (!chosen)
        return false;
    color_ = *chosen;
    return true;
}
